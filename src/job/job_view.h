#pragma once
// What a conversion job or a preview reports to whoever runs it: the window lists
// the records and shows the output path or the failure; the command line prints.

#include <cstdint>
#include <optional>
#include <string_view>

class JobView {
 public:
  virtual ~JobView() = default;

  // Whether the view lists the records (AddRecordRow); a job for a view that does not
  // may convert on several threads.
  virtual bool ListsRecordRows() const { return true; }

  // Removes every record row.
  virtual void ClearRecordRows() = 0;

  // One record, rows numbered from 0 in input order: the identifier, X, Y and Z
  // texts of the configured columns (empty for a column the record lacks) and, for a
  // record of more than four fields, its extra fields joined with ",". The texts
  // point into the job's buffers and are valid only during the call.
  virtual void AddRecordRow(std::int64_t row, std::string_view identifier, std::string_view x,
                            std::string_view y, std::string_view z,
                            std::optional<std::string_view> extraFields) = 0;

  // The path of the output file, once it is complete.
  virtual void ShowOutputPath(std::string_view path) = 0;

  // A one-line message: why the job wrote no output file.
  virtual void ShowFailure(std::string_view message) = 0;
};
