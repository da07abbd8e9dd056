/*
 * Opens a job's input and turns every input failure into a one-line message. Open turns a
 * spreadsheet into a file of lines and reads it through its /proc/self/fd path like any other
 * file, refuses UTF-16 text, skips a UTF-8 byte-order mark, decides the text's encoding only when
 * the output writes text, reads the header lines keeping the last, and only then builds the
 * converter that Next uses. ReadToEnd maps the reader's error code to its message.
 * ExtraFieldsOfFirstRecord looks ahead in the reader's buffer without consuming any line.
 */
#include "job/record_source.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "files/standard_input.h"
#include "formats/fields.h"
#include "formats/input_encoding.h"
#include "formats/line_ends.h"
#include "formats/spreadsheet_input.h"
#include "text/text_format.h"

namespace tanjova {

namespace {

// Byte-order marks of UTF-16 text, which the job refuses rather than read as bytes.
constexpr std::string_view kUtf16Marks[] = {"\xFF\xFE", "\xFE\xFF"};

}  // namespace

std::string FileFailure(std::string_view what, std::string_view path, int error) {
  // The message ends with the system's text for `error`, from std::strerror.
  return FormatText("Cannot %s \"%s\": %s", {what, path, std::strerror(error)});
}

RecordSource::~RecordSource() {
  // -1 means the input is no spreadsheet, so there is no descriptor to close.
  if (spreadsheetLines_ >= 0) ::close(spreadsheetLines_);
}

bool RecordSource::Open(std::string& failure) {
  std::string path = settings_.inputPath;
  if (IsSpreadsheetPath(path)) {
    spreadsheetLines_ =
        SpreadsheetAsLines(path, DelimiterCharacter(settings_.delimiter), failure);
    if (spreadsheetLines_ < 0) return false;
    path = "/proc/self/fd/" + std::to_string(spreadsheetLines_);
  }
  if (!reader_.Open(path)) {
    // name() is built from the settings' path, so a spreadsheet's failure names the user's file
    // rather than the /proc path.
    failure = FileFailure("open input file", name(), reader_.error());
    return false;
  }
  bool utf16 = StartsAsUtf16(reader_.Peek(4));
  for (std::string_view mark : kUtf16Marks) utf16 = utf16 || reader_.StartsWith(mark);
  if (utf16) {
    failure = FormatText("\"%s\" is UTF-16 text; save it as UTF-8 or ANSI text", {name()});
    return false;
  }
  // A UTF-8 byte-order mark belongs to no line: the first line reads without it.
  byteOrderMark_ = reader_.SkipPrefix(kUtf8ByteOrderMark);
  // The text's encoding matters to the output's text only.
  const bool textWritten =
      IsMapFormat(settings_.outputFormat) || IsLayerFormat(settings_.outputFormat) ||
      (settings_.dmsOutput && conversion_ != nullptr && !conversion_->TargetIsGrid());
  if (textWritten) textEncoding_ = DecideInputEncoding(settings_.encoding, byteOrderMark_, reader_);
  // A nonzero error always makes ReadToEnd return false, and converter_ stays unset on this
  // return, so neither Next nor converter() may be used after it.
  if (reader_.error() != 0) return ReadToEnd(failure);
  std::string_view line;
  // The loop stops early on a shorter input; headerLine_ is set only when the last header line is
  // reached, so with headerLines 2 and a one-line file no header is kept.
  for (int i = 0; i < settings_.headerLines && reader_.ReadLine(line); ++i) {
    if (i + 1 == settings_.headerLines) headerLine_ = std::string(line);
  }
  // Built after the header is read so the converter takes the header's names, and after the
  // encoding decision it writes with.
  converter_.emplace(settings_, conversion_, textEncoding_, headerView());
  // This catches a read error hit while skipping header lines.
  return ReadToEnd(failure);
}

std::size_t RecordSource::ExtraFieldsOfFirstRecord() {
  // Enough for the first records of any usual file; a record beyond it counts as none.
  constexpr std::size_t kLookAhead = std::size_t{64} << 10;
  const std::string_view text = reader_.Peek(kLookAhead);
  std::vector<std::string_view> fields;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = FindLineBreak(text, at);
    // A line running to the end of a full look-ahead may be cut, so it is not counted; in a
    // shorter text the last line simply ends the input.
    if (end == text.size() && text.size() >= kLookAhead) break;  // a line the look cuts
    const std::string_view line = text.substr(at, end - at);
    at = end < text.size() ? end + LineEndLength(text, end) : end;
    if (IsCommentLine(line)) continue;
    const std::size_t n = SplitFields(line, DelimiterCharacter(settings_.delimiter), fields);
    // Comment lines and lines below the minimum are skipped as Next passes them over; a six-field
    // line gives 6 minus kMinimumRecordFields, two when the minimum is four.
    if (n >= kMinimumRecordFields) return n - kMinimumRecordFields;
  }
  return 0;
}

bool RecordSource::ReadToEnd(std::string& failure) const {
  switch (reader_.error()) {
    case 0:
      return true;
    case EFBIG:
      failure =
          FormatText("Line %d of \"%s\" is longer than 1 GiB", {reader_.linesRead() + 1, name()});
      return false;
    case ENOMEM:
      failure = OutOfMemory(reader_.linesRead() + 1);
      return false;
    default:
      failure = FileFailure("read input file", name(), reader_.error());
      return false;
  }
}

std::string RecordSource::OutOfMemory(std::int64_t line) const {
  return FormatText("Not enough memory for line %d of \"%s\"", {line, name()});
}

std::string_view RecordSource::name() const { return InputNameInMessages(settings_.inputPath); }

}  // namespace tanjova
