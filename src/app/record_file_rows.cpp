#include "app/record_file_rows.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "formats/fields.h"
#include "formats/spreadsheet_input.h"
#include "text/text_encoding.h"

namespace tanjova {

namespace {

// A spreadsheet is read as the lines the job reads of it (its first sheet's rows), kept
// in a file without a name, so that the index's offsets find its records.
int OpenForReading(const std::string& path) {
  if (path.empty()) return -1;
  if (IsSpreadsheetPath(path)) {
    std::string failure;  // the job has said why already; the list stays empty
    return SpreadsheetAsLines(path, ',', failure);
  }
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

// The line starting at `offset` without its line end (LF, CR LF or a lone CR, as the
// job reads lines); empty when the file cannot be read there.
void ReadLineAt(int fd, std::uint64_t offset, std::string& line) {
  constexpr std::size_t kPiece = 512;
  line.clear();
  if (fd < 0) return;
  for (;;) {
    const std::size_t had = line.size();
    line.resize(had + kPiece);
    const ssize_t got = ::pread(fd, line.data() + had, kPiece, static_cast<off_t>(offset + had));
    if (got < 0 && errno == EINTR) {
      line.resize(had);
      continue;
    }
    line.resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    const std::size_t end = line.find_first_of("\r\n", had);
    if (end != std::string::npos) {
      line.resize(end);
      return;
    }
    if (got <= 0) return;
  }
}

}  // namespace

RecordFileRows::RecordFileRows(const std::string& inputPath, const std::string& outputPath,
                               RecordFieldNumbers fields, bool utf8, RecordIndex index)
    : input_(OpenForReading(inputPath)),
      output_(OpenForReading(outputPath)),
      fields_(fields),
      utf8_(utf8),
      index_(std::move(index)) {}

RecordFileRows::~RecordFileRows() {
  if (input_ >= 0) ::close(input_);
  if (output_ >= 0) ::close(output_);
}

int RecordFileRows::ItemCount() const {
  return static_cast<int>(std::min<std::size_t>(index_.Size(), INT_MAX));
}

void RecordFileRows::Load(int row) {
  if (row == loaded_) return;
  loaded_ = row;
  const auto record = static_cast<std::size_t>(row);
  const std::uint64_t inputOffset = index_.InputOffset(record);
  ReadLineAt(input_, inputOffset, inputLine_);
  std::string_view line = inputLine_;
  if (inputOffset == 0 && line.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
    line.remove_prefix(kUtf8ByteOrderMark.size());
  }
  SplitFields(line, ',', inputFields_);
  JoinExtraFields(inputFields_, extra_);
  outputFields_.clear();
  if (output_ >= 0) {
    ReadLineAt(output_, index_.OutputOffset(record), outputLine_);
    SplitFields(outputLine_, ',', outputFields_);
  }
}

std::string_view RecordFileRows::ItemText(int row, int column) {
  if (row < 0 || row >= ItemCount()) return {};
  Load(row);
  switch (column) {
    case kIdListColumn:
      return FieldAt(inputFields_, fields_.id);
    case kXListColumn:
      return FieldAt(inputFields_, fields_.x);
    case kYListColumn:
      return FieldAt(inputFields_, fields_.y);
    case kZListColumn:
      return FieldAt(inputFields_, fields_.z);
    case kConvertedXListColumn:
      return FieldAt(outputFields_, 2);  // output lines: identifier, X, Y, ...
    case kConvertedYListColumn:
      return FieldAt(outputFields_, 3);
    case kFieldsListColumn:
      return extra_;
    default:
      return {};
  }
}

// Records the job's report counts (no number, outside the zone or the peninsula, no
// result) stand out.
ListItemMark RecordFileRows::ItemMark(int row) {
  if (row < 0 || row >= ItemCount()) return ListItemMark::kNone;
  return index_.Suspect(static_cast<std::size_t>(row)) ? ListItemMark::kWarning
                                                       : ListItemMark::kNone;
}

}  // namespace tanjova
