// The line reader, the field splitting and the output name on arbitrary bytes,
// each against a plain model of what it must give.
//
// Input: one byte choosing the reader's buffer size, then the file's bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/output_name.h"
#include "formats/fields.h"
#include "formats/line_reader.h"
#include "fuzz_check.h"

using namespace tanjova;

namespace {

// The file's lines: cut at each LF, CR LF or lone CR, and a last line without a line
// end kept as it is.
std::vector<std::string_view> ModelLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = start;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    lines.push_back(bytes.substr(start, end - start));
    start = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Fields at `separator` (",", ";" or a tab), each without the blanks and tabs that open
// it (only blanks where the tab separates); none for a line of blanks and tabs only. A
// field whose text opens with a double quote keeps its separators up to the closing
// quote ("" inside is a quote, and stays two). With a blank as the separator, the
// fields are the runs of characters other than blanks and tabs, quotes or not.
std::vector<std::string> ModelFields(std::string_view line, char separator) {
  std::vector<std::string> fields;
  if (separator == ' ') {
    std::string run;
    for (char c : line) {
      if (!IsBlank(c)) {
        run.push_back(c);
      } else if (!run.empty()) {
        fields.push_back(run);
        run.clear();
      }
    }
    if (!run.empty()) fields.push_back(run);
    return fields;
  }
  std::string field;
  bool opening = true;  // still in the blanks before a field's text
  bool quoted = false;  // inside a quoted field's quotes
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      field.push_back(c);
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field.push_back(line[++i]);
      } else if (c == '"') {
        quoted = false;
      }
    } else if (c == separator) {
      fields.push_back(field);
      field.clear();
      opening = true;
    } else if (opening && (c == ' ' || (c == '\t' && separator != '\t'))) {
    } else {
      quoted = opening && c == '"';
      opening = false;
      field.push_back(c);
    }
  }
  bool onlyBlanks = true;
  for (char c : line) onlyBlanks = onlyBlanks && IsBlank(c);
  if (onlyBlanks) return {};
  fields.push_back(field);
  return fields;
}

void CheckFields(std::string_view line, char separator) {
  static std::vector<std::string_view> fields;
  const std::size_t count = SplitFields(line, separator, fields);
  const std::vector<std::string> expected = ModelFields(line, separator);
  FUZZ_CHECK(count == expected.size() && fields.size() == count,
             "line %s: %zu fields (%zu stored), expected %zu", Shown(line).c_str(), count,
             fields.size(), expected.size());
  for (std::size_t i = 0; i < count; ++i) {
    FUZZ_CHECK(fields[i] == expected[i], "line %s field %zu: %s, expected %s", Shown(line).c_str(),
               i, Shown(fields[i]).c_str(), Shown(expected[i]).c_str());
    FUZZ_CHECK(fields[i].data() >= line.data() &&
                   fields[i].data() + fields[i].size() <= line.data() + line.size(),
               "field %zu lies outside its line", i);
  }
  std::string joined;
  JoinExtraFields(fields, joined, separator);
  std::string expectedJoined;
  for (std::size_t i = 4; i < expected.size(); ++i) {
    if (i > 4) expectedJoined.push_back(separator);
    expectedJoined += expected[i];
  }
  FUZZ_CHECK(joined == expectedJoined, "extra fields %s, expected %s", Shown(joined).c_str(),
             Shown(expectedJoined).c_str());
  for (int column : {-1, 0, 1, 4, 5, static_cast<int>(count), static_cast<int>(count) + 1}) {
    const std::string_view field = FieldAt(fields, column);
    const bool present = column >= 1 && static_cast<std::size_t>(column) <= count;
    FUZZ_CHECK(present ? field == expected[column - 1] : field.empty(), "column %d", column);
  }
  // The one-pass reading of long records: the same count, columns and extra fields.
  const std::array<int, 4> columns = {1, 3, 9, static_cast<int>(count)};
  RecordFields scanned;
  ScanRecordFields(line, separator, columns, scanned);
  FUZZ_CHECK(scanned.count == count, "scanned %zu fields, expected %zu", scanned.count, count);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    FUZZ_CHECK(scanned.chosen[i] == FieldAt(fields, columns[i]), "scanned column %d", columns[i]);
  }
  std::string fromTail;
  AppendJoinedTail(scanned.tail, separator, fromTail);
  FUZZ_CHECK(fromTail == expectedJoined, "scanned extra fields %s, expected %s",
             Shown(fromTail).c_str(), Shown(expectedJoined).c_str());
}

// The output lies in the input's folder, named after the input.
void CheckOutputName(std::string_view path) {
  const std::string output = OutputPathFor(path, "WGS84");
  const std::size_t slash = path.rfind('/');
  const std::size_t folderLength = slash == std::string_view::npos ? 0 : slash + 1;
  FUZZ_CHECK(output.compare(0, folderLength, path.substr(0, folderLength)) == 0 &&
                 output.find('/', folderLength) == std::string::npos,
             "output %s of %s is not beside it", Shown(output).c_str(), Shown(path).c_str());
  const std::string extension = FileExtensionOf(path);
  FUZZ_CHECK(extension.find('/') == std::string::npos, "extension %s of %s",
             Shown(extension).c_str(), Shown(path).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Small buffers put line ends across refills and growth.
  const std::size_t bufferSize = data[0] < 0xF0 ? 1 + data[0] % 64 : LineReader::kDefaultBufferSize;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  MemoryFile file(bytes);
  LineReader reader(bufferSize);
  FUZZ_CHECK(reader.Open(file.path()), "cannot open %s", file.path().c_str());
  const std::vector<std::string_view> expected = ModelLines(bytes);
  std::size_t count = 0;
  std::string_view line;
  while (reader.ReadLine(line)) {
    FUZZ_CHECK(count < expected.size(), "more lines than the %zu expected", expected.size());
    FUZZ_CHECK(line == expected[count], "line %zu: %s, expected %s (buffer %zu)", count,
               Shown(line).c_str(), Shown(expected[count]).c_str(), bufferSize);
    for (const char separator : {',', ';', '\t', ' '}) CheckFields(line, separator);
    CheckOutputName(line);
    ++count;
  }
  FUZZ_CHECK(reader.error() == 0, "read error %d", reader.error());
  FUZZ_CHECK(count == expected.size(), "%zu lines, expected %zu", count, expected.size());
  FUZZ_CHECK(reader.linesRead() == static_cast<std::int64_t>(count), "%lld lines counted of %zu",
             static_cast<long long>(reader.linesRead()), count);

  // Blocks for the threads: every byte once, each block ending at a line end.
  LineReader blocks(bufferSize);
  FUZZ_CHECK(blocks.Open(file.path()), "cannot open %s", file.path().c_str());
  const std::size_t blockSize = 1 + data[0] % 17;
  std::string block, all;
  while (blocks.ReadLines(block, blockSize)) {
    all += block;
    const std::size_t end = all.size();
    const bool atLineEnd = end == bytes.size() || bytes[end - 1] == '\n' ||
                           (bytes[end - 1] == '\r' && bytes[end] != '\n');
    FUZZ_CHECK(atLineEnd, "a block ends at byte %zu, inside a line", end);
  }
  FUZZ_CHECK(all == bytes, "the blocks hold %zu bytes of %zu", all.size(), bytes.size());
  FUZZ_CHECK(blocks.linesRead() == static_cast<std::int64_t>(expected.size()),
             "%lld lines counted in blocks of %zu", static_cast<long long>(blocks.linesRead()),
             expected.size());
  return 0;
}
