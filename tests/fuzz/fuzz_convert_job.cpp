// The whole conversion job on an arbitrary file with arbitrary settings: every pair of
// systems (found by their names in any letter case, as the front-ends find them; a name
// the catalogue does not hold gives no job), zone (a zone name the table does not hold
// gives no zone), datum, columns inside and outside the records, header counts, decimals
// and both flags.
//
// The job must list exactly the records a plain model of the file finds, write one
// line per comment line and per record (the record's line exactly as the writers
// make it from the route's result), leave only its output file behind, and for a
// path that needs a zone and has none report that and write nothing. The preview must
// list the job's first rows. Converted in chunks on several threads (as for a view that
// lists no records), with chunks of a few bytes upwards, the output must be the same.
//
// UTF-16 text must be refused, with or without its byte-order mark. The report's lines passed over
// must be the model's, and the report the same in chunks. Any of the four delimiters; a UTF-8
// byte-order mark is copied and read as no part of the first line; the degree sign of --dms is in
// the input's encoding. To WGS84, KML and GeoJSON documents are the same in chunks and parse.
// With a decimal comma (a delimiter other than the comma) the job writes a line per
// comment and record, the same in chunks.
//
// Input: kSettingsBytes bytes of settings (see ReadSettings), then the file's bytes.

#include <dirent.h>
#include <libxml/parser.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "files/output_name.h"
#include "formats/record_writers.h"
#include "fuzz_check.h"
#include "job/convert_job.h"
#include "job/job_settings.h"
#include "routes/catalogue.h"
#include "routes/route.h"
#include "routes/zones.h"
#include "text/decimal_reading.h"
#include "text/dms.h"
#include "text/dms_reading.h"
#include "text/utf8_text.h"

using namespace tanjova;

namespace {

constexpr std::size_t kSettingsBytes = 13;

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// A system's name: one of the catalogue, the same in lower case, or no system's.
std::string SystemNameOf(std::uint8_t b) {
  const unsigned choice = b % 16;
  if (choice < 7) return std::string(kSystemNames[choice]);
  if (choice < 14) return Lowercase(kSystemNames[choice - 7]);
  return choice == 14 ? "" : "WGS 84";
}

// A zone name: one of the list, one in lower case, or no zone.
std::string ZoneOf(std::uint8_t b) {
  const unsigned choice = b % 16;
  if (choice < 12) return std::string(kZoneNames[choice]);
  if (choice == 12) return Lowercase(kZoneNames[(b / 16) % 12]);
  return choice == 13 ? "" : choice == 14 ? "Nowhere" : "Pulau Pinang ";
}

// A small signed number, with the ends of the 32-bit range at the ends of the byte.
int NumberOf(std::uint8_t b) {
  const auto small = static_cast<std::int8_t>(b);
  if (small == 127) return INT_MAX;
  if (small == -128) return INT_MIN;
  return small;
}

// The system of the name of `b`, as the front-ends find it; nothing for a name the
// catalogue does not hold.
std::optional<SystemId> SystemOfByte(std::uint8_t b) {
  const std::string name = SystemNameOf(b);
  const std::optional<SystemId> system = SystemFromName(name);
  const unsigned choice = b % 16;
  FUZZ_CHECK(choice < 14 ? system == static_cast<SystemId>(choice % 7) : !system,
             "the name %s finds the wrong system", Shown(name).c_str());
  return system;
}

// The zone of the name of `b`, as the front-ends find it: 0 for a name the table does
// not hold.
int ZoneOfByte(std::uint8_t b) {
  const std::string name = ZoneOf(b);
  const int zone = StateIndexFromName(name);
  const unsigned choice = b % 16;
  const int expected = choice < 12    ? static_cast<int>(choice) + 1
                       : choice == 12 ? static_cast<int>((b / 16) % 12) + 1
                                      : 0;
  FUZZ_CHECK(zone == expected, "the name %s finds zone %d", Shown(name).c_str(), zone);
  return zone;
}

// The settings of the first bytes; false for a system name the catalogue does not hold,
// which gives no job.
bool ReadSettings(const std::uint8_t* b, JobSettings& settings) {
  const std::optional<SystemId> source = SystemOfByte(b[0]);
  const std::optional<SystemId> target = SystemOfByte(b[1]);
  if (!source || !target) return false;
  settings.source = *source;
  settings.target = *target;
  settings.zone = ZoneOfByte(b[2]);
  const int datums[4] = {2000, 2009, 0, static_cast<std::int8_t>(b[3]) * 1000};
  settings.datumYear = datums[b[3] % 4];
  settings.columns.id = NumberOf(b[4]);
  settings.columns.x = NumberOf(b[5]);
  settings.columns.y = NumberOf(b[6]);
  settings.columns.z = NumberOf(b[7]);
  settings.headerLines = NumberOf(b[8]);
  settings.xyDecimals = NumberOf(b[9]);
  settings.secondsDecimals = NumberOf(b[10]);
  settings.useHeight = (b[11] & 1) != 0;
  settings.dmsOutput = (b[11] & 2) != 0;
  settings.degreeDecimals = (b[11] >> 2) % 21;
  return true;
}

// The delimiter: the top two bits of the threading byte.
FieldDelimiter DelimiterOf(std::uint8_t b) { return static_cast<FieldDelimiter>(b >> 6); }

// Threads 1 to 3 (0: one per processor) and chunks of 1 byte to 32 KiB, for any input.
JobThreading ThreadingOf(std::uint8_t b) {
  JobThreading threading;
  threading.workers = b % 4;
  threading.chunkBytes = std::size_t{1} << (b / 4 % 16);
  threading.minimumInputBytes = 0;
  return threading;
}

struct Row {
  std::int64_t number;
  std::string identifier, x, y, z;
  std::optional<std::string> extra;
  bool operator==(const Row&) const = default;
};

class RecordingView : public JobView {
 public:
  explicit RecordingView(bool listsRows = true) : listsRows_(listsRows) {}
  bool ListsRecordRows() const override { return listsRows_; }
  void ClearRecordRows() override { rows.clear(); }
  void AddRecordRow(std::int64_t row, std::string_view identifier, std::string_view x,
                    std::string_view y, std::string_view z,
                    std::optional<std::string_view> extra) override {
    rows.push_back({row, std::string(identifier), std::string(x), std::string(y), std::string(z),
                    extra ? std::optional<std::string>(*extra) : std::nullopt});
  }
  void ShowReport(const JobReport& shown) override { report = shown; }
  void ShowOutputPath(std::string_view path) override { paths.emplace_back(path); }
  void ShowFailure(std::string_view message) override { failures.emplace_back(message); }

  JobReport report;
  std::vector<Row> rows;
  std::vector<std::string> paths;
  std::vector<std::string> failures;

 private:
  bool listsRows_;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The record's fields at `separator`, each without its opening blanks and tabs (only
// blanks where the tab separates); a field that opens with a double quote holds
// separators up to its closing quote ("" is a quote). With a blank as the separator,
// the runs of characters other than blanks and tabs.
std::vector<std::string_view> ModelFields(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  if (separator == ' ') {
    std::size_t at = 0;
    for (;;) {
      while (at < line.size() && IsBlank(line[at])) ++at;
      if (at == line.size()) return fields;
      std::size_t end = at;
      while (end < line.size() && !IsBlank(line[end])) ++end;
      fields.push_back(line.substr(at, end - at));
      at = end;
    }
  }
  const auto opening = [separator](char c) { return c == ' ' || (c == '\t' && separator != '\t'); };
  std::size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at == line.size()) return fields;
  at = 0;
  while (at < line.size() && opening(line[at])) ++at;
  std::size_t start = at;
  bool quoted = at < line.size() && line[at] == '"';
  for (std::size_t i = quoted ? at + 1 : at; i <= line.size(); ++i) {
    if (quoted) {
      if (i == line.size()) {
        fields.push_back(line.substr(start));
        return fields;
      }
      if (line[i] == '"') {
        if (i + 1 < line.size() && line[i + 1] == '"') {
          ++i;
        } else {
          quoted = false;
        }
      }
      continue;
    }
    if (i == line.size() || line[i] == separator) {
      fields.push_back(line.substr(start, i - start));
      if (i == line.size()) return fields;
      std::size_t next = i + 1;
      while (next < line.size() && opening(line[next])) ++next;
      start = next;
      quoted = next < line.size() && line[next] == '"';
      i = quoted ? next : next - 1;
    }
  }
  return fields;
}

// The number a field holds, if any: read inside its quotes when it opens with one
// with `read` (a decimal number, or for a latitude/longitude source the longitude or
// latitude reader, which also reads degrees, minutes and seconds).
std::optional<double> ModelNumber(std::string_view field, CoordinateReader read) {
  if (field.empty() || field[0] != '"') return read(field);
  std::string inside;
  for (std::size_t i = 1; i < field.size(); ++i) {
    if (field[i] == '"') {
      if (i + 1 < field.size() && field[i + 1] == '"') {
        inside += "\"\"";
        ++i;
        continue;
      }
      break;
    }
    inside += field[i];
  }
  return read(inside);
}

std::string ColumnOf(const std::vector<std::string_view>& fields, int column) {
  if (column < 1 || static_cast<std::size_t>(column) > fields.size()) return {};
  return std::string(fields[static_cast<std::size_t>(column) - 1]);
}

// What the job must list and write for `bytes` with `settings`.
// Lines end at LF, CR LF or a lone CR; `passedOver` gets the numbers of the lines of
// one to three fields (counted from 1, header lines included).
void ModelJob(std::string_view bytes, const JobSettings& settings, const Route& route,
              std::vector<Row>& rows, std::string& output, std::size_t& lines,
              std::vector<std::int64_t>& passedOver) {
  const char separator = DelimiterCharacter(settings.delimiter);
  // A byte-order mark goes to the output's start and belongs to no line; it, or valid
  // UTF-8 text with a multi-byte character, makes the degree sign UTF-8.
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  bool utf8 = bytes.starts_with(kMark);
  if (utf8) {
    output.append(kMark);
    bytes.remove_prefix(kMark.size());
  } else {
    Utf8Scan scan;
    scan.Feed(bytes);
    scan.Finish();
    utf8 = scan.Valid() && scan.HasMultiByte();
  }
  const std::string_view degreeSign = utf8 ? kUtf8DegreeSign : kLatin1DegreeSign;
  std::int64_t skip = settings.headerLines;
  std::size_t start = 0;
  std::int64_t number = 0;
  while (start < bytes.size()) {
    std::size_t end = start;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    std::size_t next = end;
    if (next < bytes.size()) next += bytes.substr(next, 2) == "\r\n" ? 2 : 1;
    const std::string_view line = bytes.substr(start, end - start);
    start = next;
    ++number;
    if (skip-- > 0) continue;
    if (!line.empty() && line[0] == '#') {
      output.append(line).append("\r\n");
      ++lines;
      continue;
    }
    const std::vector<std::string_view> fields = ModelFields(line, separator);
    if (fields.size() < 4) {
      if (!fields.empty()) passedOver.push_back(number);
      continue;
    }
    Row row{static_cast<std::int64_t>(rows.size()), ColumnOf(fields, settings.columns.id),
            ColumnOf(fields, settings.columns.x),   ColumnOf(fields, settings.columns.y),
            ColumnOf(fields, settings.columns.z),   std::nullopt};
    if (fields.size() > 4) {
      std::string extra;
      for (std::size_t i = 4; i < fields.size(); ++i) {
        if (i > 4) extra.push_back(separator);
        extra.append(fields[i]);
      }
      row.extra = extra;
    }
    const double height =
        settings.useHeight ? ModelNumber(row.z, &ReadDecimalNumberIfAny).value_or(0.0) : 0.0;
    const bool angles = !IsGrid(route.source());
    const std::optional<double> x = ModelNumber(row.x, XReaderFor(angles));
    const std::optional<double> y = ModelNumber(row.y, YReaderFor(angles));
    // A record without a number in X or Y has no result: empty coordinate fields.
    ConvertedPoint p;
    if (x && y) {
      p = route.Convert(*x, *y, height);
    } else {
      p.x = p.y = std::numeric_limits<double>::quiet_NaN();
    }
    const std::string_view extra = row.extra ? std::string_view(*row.extra) : std::string_view();
    if (route.TargetIsGrid()) {
      WriteGridRecord(output, row.identifier, row.z, fields.size(), extra, p.x, p.y,
                      settings.xyDecimals, separator);
    } else {
      WriteGeographicRecord(output, row.identifier, row.z, fields.size(), extra, p.x, p.y,
                            settings.dmsOutput, settings.secondsDecimals, settings.degreeDecimals,
                            separator, degreeSign);
    }
    ++lines;
    rows.push_back(std::move(row));
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The job's folder, in memory where the system offers it, removed at exit.
const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/tanjova-fuzz-XXXXXX"
                                                                    : "/tmp/tanjova-fuzz-XXXXXX";
    FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr, "cannot make %s", pattern.c_str());
    return pattern;
  }();
  static const bool removedAtExit = [] {
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Folder(), ignored);
    });
    return true;
  }();
  (void)removedAtExit;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kSettingsBytes) return 0;
  JobSettings settings;
  if (!ReadSettings(data, settings)) return 0;
  settings.delimiter = DelimiterOf(data[12]);
  settings.outputFormat = OutputFormat::kCsv;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + kSettingsBytes,
                               size - kSettingsBytes);
  const std::string input = Folder() + "/in.csv";
  {
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    FUZZ_CHECK(out.good(), "cannot write %s", input.c_str());
  }
  settings.inputPath = input;
  const std::string output = OutputPathFor(input, SystemOf(settings.target).outputSuffix);

  // A zone outside the table for a path that needs one fails with its message and leaves
  // no file.
  RecordingView view;
  const bool converted = RunConvertJob(settings, view);
  const std::optional<Route> route =
      Route::Find(settings.source, settings.target, settings.zone, settings.datumYear);
  if (!route) {
    FUZZ_CHECK(!converted && view.rows.empty() && view.paths.empty(),
               "a path without its zone converted");
    FUZZ_CHECK(view.failures == std::vector<std::string>{UnknownZoneMessage(settings.zone)},
               "%zu failures", view.failures.size());
    FUZZ_CHECK(FolderNames(Folder()) == std::vector<std::string>{"in.csv"},
               "files left by a path without its zone");
    return 0;
  }
  // UTF-16 text: a byte-order mark, or two characters of a NUL byte and another.
  const auto nul = [&bytes](std::size_t i) { return bytes[i] == '\0'; };
  const bool utf16WithoutMark = bytes.size() >= 4 && ((!nul(0) && nul(1) && !nul(2) && nul(3)) ||
                                                      (nul(0) && !nul(1) && nul(2) && !nul(3)));
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") || utf16WithoutMark) {
    FUZZ_CHECK(!converted && view.rows.empty() && view.paths.empty() && view.failures.size() == 1,
               "UTF-16 text converted");
    FUZZ_CHECK(FolderNames(Folder()) == std::vector<std::string>{"in.csv"},
               "files left by UTF-16 text");
    return 0;
  }
  FUZZ_CHECK(converted && view.failures.empty(), "the job failed: %s",
             view.failures.empty() ? "" : view.failures[0].c_str());
  FUZZ_CHECK(view.paths == std::vector<std::string>{output}, "output path not shown");

  std::vector<Row> rows;
  std::string expected;
  std::size_t lines = 0;
  std::vector<std::int64_t> passedOver;
  ModelJob(bytes, settings, *route, rows, expected, lines, passedOver);

  const JobReport::Tally& passed = view.report.Of(SuspectKind::kPassedOver);
  FUZZ_CHECK(passed.count == static_cast<std::int64_t>(passedOver.size()),
             "%lld lines passed over, %zu in the file", static_cast<long long>(passed.count),
             passedOver.size());
  for (std::size_t i = 0; i < std::min<std::size_t>(passedOver.size(), JobReport::kLinesKept);
       ++i) {
    FUZZ_CHECK(passed.lines[i] == passedOver[i], "line passed over %lld, expected %lld",
               static_cast<long long>(passed.lines[i]), static_cast<long long>(passedOver[i]));
  }

  FUZZ_CHECK(view.rows.size() == rows.size(), "%zu rows listed, %zu records in the file",
             view.rows.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    FUZZ_CHECK(view.rows[i] == rows[i], "row %zu: identifier %s, expected %s", i,
               Shown(view.rows[i].identifier).c_str(), Shown(rows[i].identifier).c_str());
  }
  const std::string written = ReadFile(output);
  const std::size_t writtenLines =
      static_cast<std::size_t>(std::count(written.begin(), written.end(), '\n'));
  FUZZ_CHECK(writtenLines == lines, "%zu lines written for %zu comments and records", writtenLines,
             lines);
  FUZZ_CHECK(written == expected, "output %s, expected %s", Shown(written).c_str(),
             Shown(expected).c_str());
  const std::string outputName = std::filesystem::path(output).filename().string();
  const std::vector<std::string> names = FolderNames(Folder());
  FUZZ_CHECK(names.size() == 2 && std::count(names.begin(), names.end(), outputName) == 1,
             "%zu files in the folder", names.size());

  // The preview lists the job's first rows.
  RecordingView preview;
  std::string failure;
  FUZZ_CHECK(PreviewRecords(settings, preview, failure), "preview failed: %s", failure.c_str());
  const std::size_t shown = std::min<std::size_t>(rows.size(), kPreviewRows);
  FUZZ_CHECK(preview.rows == std::vector<Row>(rows.begin(), rows.begin() + shown),
             "the preview lists %zu rows", preview.rows.size());

  std::filesystem::remove(output);

  // In chunks on several threads.
  {
    const std::string chunkedOutput = Folder() + "/chunked.csv";
    RecordingView silent(false);
    FUZZ_CHECK(RunConvertJobTo(settings, silent, chunkedOutput, ThreadingOf(data[12])),
               "the job in chunks failed: %s",
               silent.failures.empty() ? "" : silent.failures[0].c_str());
    FUZZ_CHECK(silent.rows.empty() && silent.paths == std::vector<std::string>{chunkedOutput},
               "the job in chunks listed rows");
    const std::string chunked = ReadFile(chunkedOutput);
    FUZZ_CHECK(chunked == expected, "in chunks (%d threads, %zu bytes) output %s, expected %s",
               ThreadingOf(data[12]).workers, ThreadingOf(data[12]).chunkBytes,
               Shown(chunked).c_str(), Shown(expected).c_str());
    FUZZ_CHECK(silent.report.Messages("") == view.report.Messages(""),
               "in chunks the report differs");
    FUZZ_CHECK(FolderNames(Folder()) == (std::vector<std::string>{"chunked.csv", "in.csv"}),
               "files left by the job in chunks");
    std::filesystem::remove(chunkedOutput);
  }

  // Numbers with a decimal comma (a delimiter other than the comma): one output line per
  // comment and record as ever, the same in chunks, and the same report.
  if (settings.delimiter != FieldDelimiter::kComma) {
    JobSettings comma = settings;
    comma.decimalSeparator = DecimalSeparator::kComma;
    const std::string single = Folder() + "/single", chunked = Folder() + "/chunked";
    RecordingView one(false), many(false);
    JobThreading alone;
    alone.workers = 0;
    alone.minimumInputBytes = SIZE_MAX;
    FUZZ_CHECK(RunConvertJobTo(comma, one, single, alone) &&
                   RunConvertJobTo(comma, many, chunked, ThreadingOf(data[12])),
               "a job with decimal commas failed");
    const std::string text = ReadFile(single);
    FUZZ_CHECK(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) == lines,
               "decimal commas: %zu lines written for %zu comments and records",
               static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), lines);
    FUZZ_CHECK(ReadFile(chunked) == text, "decimal commas: the output differs in chunks");
    FUZZ_CHECK(one.report.Messages("") == many.report.Messages(""),
               "decimal commas: the report differs in chunks");
    std::filesystem::remove(single);
    std::filesystem::remove(chunked);
  }

  // Map documents, to WGS84: the same in chunks, and well formed.
  if (route->target() == SystemId::kWgs84) {
    for (OutputFormat format : {OutputFormat::kKml, OutputFormat::kGeoJson}) {
      settings.outputFormat = format;
      const std::string single = Folder() + "/single", chunked = Folder() + "/chunked";
      RecordingView one(false), many(false);
      JobThreading alone;
      alone.workers = 0;
      alone.minimumInputBytes = SIZE_MAX;
      FUZZ_CHECK(RunConvertJobTo(settings, one, single, alone) &&
                     RunConvertJobTo(settings, many, chunked, ThreadingOf(data[12])),
                 "a map document failed");
      const std::string document = ReadFile(single);
      FUZZ_CHECK(ReadFile(chunked) == document, "a map document differs in chunks");
      if (format == OutputFormat::kGeoJson) {
        FUZZ_CHECK(nlohmann::json::accept(document), "GeoJSON that does not parse: %s",
                   Shown(document).c_str());
      } else {
        xmlDocPtr parsed =
            xmlReadMemory(document.data(), static_cast<int>(document.size()), "out.kml", nullptr,
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        FUZZ_CHECK(parsed != nullptr, "KML that does not parse: %s", Shown(document).c_str());
        xmlFreeDoc(parsed);
      }
      std::filesystem::remove(single);
      std::filesystem::remove(chunked);
    }
  }
  return 0;
}
