#pragma once
// The records of a job's input: reads the input after its header lines and hands out its
// comment lines and records with their line numbers; lines of fewer than four fields are
// passed over and noted in the report. Reuses its buffers from line to line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/line_reader.h"
#include "job/job_report.h"
#include "job/job_settings.h"
#include "job/record_converter.h"

namespace tanjova {

class RecordSource {
 public:
  // Without a conversion (null) it only reads. `settings` and `conversion` must outlive it.
  RecordSource(const JobSettings& settings, const PointConversion* conversion)
      : settings_(settings), conversion_(conversion) {}
  ~RecordSource();
  RecordSource(const RecordSource&) = delete;
  RecordSource& operator=(const RecordSource&) = delete;

  // Opens the input (a spreadsheet, .xlsx or .ods, as the lines of its first sheet's
  // rows: spreadsheet_input.h), decides its text's encoding where the output needs it and skips the
  // header lines; false with a one-line message when the input cannot be read.
  bool Open(std::string& failure);

  enum class Item { kComment, kRecord, kEnd };

  // The next comment line (in `comment`) or record (in `record`), on line lines().
  // Inline: it runs for every line.
  Item Next(std::string_view& comment, RecordTexts& record) {
    std::string_view line;
    for (lineOffset_ = reader_.Offset(); reader_.ReadLine(line); lineOffset_ = reader_.Offset()) {
      switch (converter_->ReadLine(line, record)) {
        case InputLine::kComment:
          comment = line;
          return Item::kComment;
        case InputLine::kRecord:
          report_.NoteRecord(lines());
          return Item::kRecord;
        case InputLine::kPassedOver:
          report_.Note(SuspectKind::kPassedOver, lines());
          break;
        case InputLine::kBlank:
          break;
      }
    }
    return Item::kEnd;
  }

  // After kEnd or a failed ReadLines: false with a message when the input could not
  // be read to its end.
  bool ReadToEnd(std::string& failure) const;

  std::string OutOfMemory(std::int64_t line) const;

  // The input as messages name it.
  std::string_view name() const;

  // The last of the header lines Open skipped; nullopt when it skipped none.
  std::optional<std::string_view> headerView() const {
    return headerLine_ ? std::optional<std::string_view>(*headerLine_) : std::nullopt;
  }

  // The number of fields after the fourth in the first record of the unread input (as far
  // as the reader's buffer holds it), 0 when it has none there.
  std::size_t ExtraFieldsOfFirstRecord();

  // Whether the input starts with a UTF-8 byte-order mark (skipped by Open).
  bool byteOrderMark() const { return byteOrderMark_; }

  // Where the line last handed out starts in the input, in bytes.
  std::uint64_t LineOffset() const { return lineOffset_; }

  // The lines read so far, header lines included.
  std::int64_t lines() const { return reader_.linesRead(); }
  JobReport& report() { return report_; }
  LineReader& reader() { return reader_; }
  RecordConverter& converter() { return *converter_; }  // after Open

  // The encoding of the input's text, where the output needs it (after Open).
  TextEncoding textEncoding() const { return textEncoding_; }

 private:
  const JobSettings& settings_;
  const PointConversion* conversion_;
  LineReader reader_;
  int spreadsheetLines_ = -1;  // the lines of a spreadsheet input, a file without a name
  TextEncoding textEncoding_ = TextEncoding::kLatin1;
  std::optional<RecordConverter> converter_;
  std::uint64_t lineOffset_ = 0;
  bool byteOrderMark_ = false;
  std::optional<std::string> headerLine_;
  JobReport report_;
};

// The one-line message of a file that cannot be opened, read or written.
std::string FileFailure(std::string_view what, std::string_view path, int error);

}  // namespace tanjova
