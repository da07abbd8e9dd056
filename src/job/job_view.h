#pragma once
// What a conversion job or a preview reports to whoever runs it: the window lists
// the records and shows the output path or the failure; the command line prints.

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "job/job_report.h"

namespace tanjova {

// How far a running conversion has come.
struct JobProgress {
  std::uint64_t inputBytesRead = 0;  // input read up to the record last converted
  std::uint64_t inputBytes = 0;      // the input's size; 0 when it is not a regular file
  std::int64_t records = 0;          // records converted
};

// Where one listed record's lines lie and its X and Y as numbers, for a view that
// reads its rows back from the files instead of keeping their text.
struct RecordPlace {
  static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  std::uint64_t inputOffset = 0;   // byte offset of the record's line in the input
  std::uint64_t outputOffset = 0;  // of its line in the output (0 in a preview)
  double inputX = kNone;           // the X and Y fields read as numbers
  double inputY = kNone;
  double outputX = kNone;  // the converted X and Y as written: easting and northing in
  double outputY = kNone;  // metres, or longitude and latitude in degrees (none in a preview)
  double lonDeg = kNone;   // the point's geodetic position, as the job's checks take it
  double latDeg = kNone;   // (none in a preview, or without numbers or a result)
  bool suspect = false;    // the job's report counts the record
};

// The failure a job shows when its view asked it to stop.
inline constexpr std::string_view kCancelledMessage = "Cancelled";

class JobView {
 public:
  virtual ~JobView() = default;

  // Whether the view lists the records (AddRecordRow, AddRecordPlace); a job for a view
  // that does not may convert on several threads.
  virtual bool ListsRecordRows() const { return true; }

  // Whether a view that lists the records takes only their places (AddRecordPlace) and
  // reads their rows back from the files: it needs no AddRecordRow, and a job for it may
  // convert on several threads, handing it the places in input order from its own thread.
  virtual bool TakesRecordPlacesOnly() const { return false; }

  // Removes every record row.
  virtual void ClearRecordRows() = 0;

  // One record, rows numbered from 0 in input order: the identifier, X, Y and Z
  // texts of the configured columns (empty for a column the record lacks) and, for a
  // record of more than four fields, its extra fields joined with the delimiter. The texts
  // point into the job's buffers and are valid only during the call.
  virtual void AddRecordRow(std::int64_t row, std::string_view identifier, std::string_view x,
                            std::string_view y, std::string_view z,
                            std::optional<std::string_view> extraFields) = 0;

  // Beside AddRecordRow (or alone, see TakesRecordPlacesOnly), for a view that lists the
  // records: where the record's lines lie and its numbers.
  virtual void AddRecordPlace(std::int64_t /*row*/, const RecordPlace& /*place*/) {}

  // Every few thousand records and once at the end of a conversion, from the job's
  // thread. A view that answers CancelRequested with true then stops the job: no
  // output file, an earlier file of that name as it was, kCancelledMessage shown.
  virtual void ShowProgress(const JobProgress& /*progress*/) {}
  virtual bool CancelRequested() const { return false; }

  // The suspect records of a job that read its whole input, before its output path
  // or, when they fail the job (JobSettings::strict), its failure. Called also when
  // nothing is suspect. The zone of report.Messages is the name of the job's zone.
  virtual void ShowReport(const JobReport& /*report*/) {}

  // The path of the output file, once it is complete.
  virtual void ShowOutputPath(std::string_view path) = 0;

  // A one-line message: why the job wrote no output file.
  virtual void ShowFailure(std::string_view message) = 0;
};

}  // namespace tanjova
