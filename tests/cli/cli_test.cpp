// tanjova-convert end to end, on copies of the bundled examples.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace {

// Outcome of one program run. status keeps -1 unless the process exited normally, and out stays
// empty when the caller sent standard output to a path of its own.
struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// Wraps text in single quotes for the POSIX shell that std::system starts, and turns each embedded
// quote into '\'' (close, escaped quote, reopen). For example, it's becomes 'it'\''s'. Empty text
// becomes '', so an empty value such as the one after "-o" still reaches the program as its own
// argument.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// Splits text at every occurrence of end. A final terminator adds no trailing empty piece, because
// the loop stops once start reaches the size. For example, "a\r\nb\r\n" with "\r\n" gives
// {"a","b"}, while "a\n\nb" with "\n" gives {"a","","b"}. Empty text gives no lines. end must not
// be empty, or start never advances.
std::vector<std::string> Lines(const std::string& text, std::string_view end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t stop = text.find(end, start);
    // The last piece has no terminator, so it runs to the end of the text.
    if (stop == std::string::npos) stop = text.size();
    lines.push_back(text.substr(start, stop - start));
    // When stop is text.size(), start moves past the end and the loop stops.
    start = stop + end.size();
  }
  return lines;
}

// Splits at every comma, with no quoting and keeping empty fields, so the result always has at
// least one element. For example, "P1,,x" gives {"P1","","x"} and "P1," gives {"P1",""}.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    // On the last field, comma is npos, so comma - start is still larger than what remains and
    // substr takes the rest of the line.
    fields.push_back(line.substr(start, comma - start));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

// Counts the characters after the first '.', without checking that they are digits. For example,
// "100.3436000" gives 7, while "100" and "5." both give 0.
int DecimalsOf(const std::string& number) {
  const std::size_t dot = number.find('.');
  return dot == std::string::npos ? 0 : static_cast<int>(number.size() - dot - 1);
}

// Each test gets its own TempDir. Run starts the program through the shell and captures what it
// prints, and Example places bundled inputs in that folder for the program to read and write
// beside.
class CliTest : public ::testing::Test {
 protected:
  // Runs the program; its standard output goes to `stdoutPath` when one is given.
  // With `pipedFile`, that file's bytes come through a pipe as its standard input.
  Result Run(const std::vector<std::string>& arguments, const std::string& stdoutPath = "",
             const std::string& pipedFile = "") {
    // Each argument is quoted on its own, so zone names with spaces such as "Pulau Pinang" reach
    // the program as one argument.
    std::string command = Quoted(TANJOVA_CONVERT);
    // cat makes the program's standard input a pipe, not a redirected file. The test at the end of
    // StandardInputAndAnOutputFolder needs the redirected case, so it builds its own command.
    if (!pipedFile.empty()) command = "cat " + Quoted(pipedFile) + " | " + command;
    for (const std::string& argument : arguments) command.append(" ").append(Quoted(argument));
    // Captured output goes to dot files in the test folder. Both are removed after reading, so the
    // FolderListing checks see only files the program made.
    const std::string out = stdoutPath.empty() ? dir.File(".stdout") : stdoutPath;
    const std::string err = dir.File(".stderr");
    // These redirections follow the last command of the pipeline, so they capture the program's
    // streams and not those of cat.
    command.append(" >").append(Quoted(out)).append(" 2>").append(Quoted(err));
    Result result;
    const int raw = std::system(command.c_str());
    // std::system returns a wait status. A run ended by a signal becomes -1, which no test
    // expects, so a crash fails the test.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // A path the caller names (such as /dev/full) is neither read nor removed.
    if (stdoutPath.empty()) {
      result.out = ReadBytes(out);
      std::filesystem::remove(out);
    }
    result.err = ReadBytes(err);
    std::filesystem::remove(err);
    return result;
  }

  // A copy of an example in the test's folder.
  std::string Example(const std::string& name) {
    const std::string path = dir.File(name);
    // copy_file with default options fails when the destination already exists, so each example
    // may be copied only once per test.
    std::filesystem::copy_file(std::string(TANJOVA_EXAMPLES_DIR) + "/" + name, path);
    return path;
  }

  TempDir dir;
};

// One conversion route: the example input, the -f, -t and -n names, and the name of the file the
// program is expected to write beside the input.
struct RouteCase {
  const char* example;
  const char* from;
  const char* to;
  const char* zone;
  const char* output;
};

// For every route, the program writes its output beside the input and prints that path plus a
// newline on standard output. It prints nothing on standard error.
TEST_F(CliTest, ConvertsTheExampleOfEveryRoute) {
  const RouteCase cases[] = {
      {"cassini-old-selangor.csv", "Cassini-Soldner(Old)", "MRSO(Old)", "Selangor and K. Lumpur",
       "cassini-old-selangor-mrso.csv"},
      {"cassini-old-perak.csv", "Cassini-Soldner(Old)", "MRT48", "Perak",
       "cassini-old-perak-mrt48.csv"},
      {"cassini-old-johor.csv", "Cassini-Soldner(Old)", "WGS84", "Johor",
       "cassini-old-johor-wgs.csv"},
      {"cassini-geocentric-kedah.csv", "Cassini-Soldner Geocentric", "GDM2000", "Kedah and Perlis",
       "cassini-geocentric-kedah-gdm2000.csv"},
      {"cassini-geocentric-selangor.csv", "Cassini-Soldner Geocentric", "WGS84",
       "Selangor and K. Lumpur", "cassini-geocentric-selangor-wgs.csv"},
      {"wgs84-pulau-pinang.csv", "WGS84", "Cassini-Soldner(Old)", "Pulau Pinang",
       "wgs84-pulau-pinang-cas_soldner.csv"},
      {"wgs84-pulau-pinang.csv", "WGS84", "Cassini-Soldner Geocentric", "Pulau Pinang",
       "wgs84-pulau-pinang-cas.csv"},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    const std::string input = dir.File(c.example);
    // wgs84-pulau-pinang.csv serves two routes, and a second copy would fail on the existing file.
    if (!std::filesystem::exists(input)) Example(c.example);
    // --header 1 skips the input's first line, which is its column-name line.
    const Result result = Run({"--header", "1", "-f", c.from, "-t", c.to, "-n", c.zone, input});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, dir.File(c.output) + "\n");

    // The input may end its lines with LF or CRLF, so a trailing '\r' is stripped. The output is
    // split on "\r\n", because the program ends its lines with CRLF.
    std::vector<std::string> in = Lines(ReadBytes(input), "\n");
    for (std::string& line : in) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    const std::vector<std::string> out = Lines(ReadBytes(dir.File(c.output)), "\r\n");
    // The header line is dropped, the comment line copied, every record written.
    ASSERT_EQ(out.size(), in.size() - 1);
    EXPECT_EQ(out[0], in[1]);
    for (std::size_t i = 1; i < out.size(); ++i) {
      // The field count, the identifier and field 4 must pass through unchanged, while X and Y get
      // seven decimals by default on each route here. Z (field 3) is not compared.
      const std::vector<std::string> inFields = Fields(in[i + 1]);
      const std::vector<std::string> outFields = Fields(out[i]);
      ASSERT_EQ(outFields.size(), inFields.size()) << out[i];
      EXPECT_EQ(outFields[0], inFields[0]);
      EXPECT_EQ(DecimalsOf(outFields[1]), 7) << out[i];
      EXPECT_EQ(DecimalsOf(outFields[2]), 7) << out[i];
      // Only records with a fifth field carry the extra text to compare.
      if (inFields.size() > 4) {
        EXPECT_EQ(outFields[4], inFields[4]);
      }
    }
  }
}

// Parses "id,x,y,..." record lines into their X and Y values.
std::vector<std::pair<double, double>> Points(const std::string& text, std::string_view end) {
  // Points skips empty lines, '#' lines and lines starting with "Station" (rfind at 0 is a prefix
  // test). Every other line needs three fields and numeric X and Y, or stod throws.
  std::vector<std::pair<double, double>> points;
  for (const std::string& line : Lines(text, end)) {
    if (line.empty() || line[0] == '#' || line.rfind("Station", 0) == 0) continue;
    const std::vector<std::string> fields = Fields(line);
    points.emplace_back(std::stod(fields[1]), std::stod(fields[2]));
  }
  return points;
}

// Converts WGS84 to the old Cassini grid and back. With neither -n nor -f, the first run takes the
// program's default zone and source. The second run has no --header, because the first output
// dropped the header line, and it prints to standard output.
TEST_F(CliTest, RoundTripsReturnToTheStartingPoints) {
  const std::string wgs84 = Example("wgs84-pulau-pinang.csv");
  ASSERT_EQ(Run({"--header", "1", "-t", "Cassini-Soldner(Old)", wgs84}).status, 0);
  const std::string grid = dir.File("wgs84-pulau-pinang-cas_soldner.csv");
  const Result back = Run({"-f", "Cassini-Soldner(Old)", "-t", "WGS84", "-o", "-", grid});
  ASSERT_EQ(back.status, 0);
  const auto start = Points(ReadBytes(wgs84), "\n");
  const auto end = Points(back.out, "\r\n");
  // The Pulau Pinang example holds eight records.
  ASSERT_EQ(start.size(), 8u);
  ASSERT_EQ(end.size(), start.size());
  for (std::size_t i = 0; i < start.size(); ++i) {
    // The degree tolerance of 2e-7 leaves room for seven-decimal rounding in each direction.
    EXPECT_NEAR(end[i].first, start[i].first, 2e-7);
    EXPECT_NEAR(end[i].second, start[i].second, 2e-7);
  }

  // Converts geocentric Cassini (Kedah) to WGS84, then converts back with -f and -t left at their
  // defaults. Those defaults must be WGS84 to Cassini-Soldner Geocentric, as
  // NamesMatchWithoutRegardToLetterCase shows. The zone is given in lower case.
  const std::string geocentric = Example("cassini-geocentric-kedah.csv");
  const Result toWgs84 = Run({"--header", "1", "-f", "Cassini-Soldner Geocentric", "-t", "WGS84",
                              "-n", "Kedah and Perlis", "-o", "-", geocentric});
  ASSERT_EQ(toWgs84.status, 0);
  WriteBytes(dir.File("kedah-wgs84.csv"), toWgs84.out);
  // --xy-decimals 3 rounds to 0.0005. The 0.02 tolerance also covers the error of the two
  // conversions.
  const Result again =
      Run({"-n", "kedah and perlis", "--xy-decimals", "3", "-o", "-", dir.File("kedah-wgs84.csv")});
  ASSERT_EQ(again.status, 0);
  const auto original = Points(ReadBytes(geocentric), "\n");
  const auto returned = Points(again.out, "\r\n");
  ASSERT_EQ(returned.size(), original.size());
  for (std::size_t i = 0; i < original.size(); ++i) {
    EXPECT_NEAR(returned[i].first, original[i].first, 0.02);
    EXPECT_NEAR(returned[i].second, original[i].second, 0.02);
  }
}

// A run with defaults writes defaults.csv, and a run naming WGS84, Cassini-Soldner Geocentric,
// Pulau Pinang and datum 2009 in mixed case must give the same bytes. This also covers the
// --opt=value and --opt value forms.
TEST_F(CliTest, NamesMatchWithoutRegardToLetterCase) {
  const std::string input = Example("wgs84-pulau-pinang.csv");
  ASSERT_EQ(Run({"--header=1", "-o", dir.File("defaults.csv"), input}).status, 0);
  const Result result = Run({"--header=1", "--from", "wgs84", "--to=CASSINI-SOLDNER GEOCENTRIC",
                             "--negeri", "pulau pinang", "--datum", "2009", input});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(ReadBytes(dir.File("wgs84-pulau-pinang-cas.csv")), ReadBytes(dir.File("defaults.csv")));

  // Datum 2000 uses the other origins.
  ASSERT_EQ(Run({"--header=1", "-d", "2000", "-o", dir.File("2000.csv"), input}).status, 0);
  // Only the datum changes, so any difference comes from the 2000 origins.
  EXPECT_NE(ReadBytes(dir.File("2000.csv")), ReadBytes(dir.File("defaults.csv")));
}

// With --strict, an output that cannot be taken back (the standard output, a name of
// an open descriptor, a device or a pipe) gets nothing of a file with suspect records,
// however long the file; a file without any is written whole.
TEST_F(CliTest, StrictWritesNothingItCannotTakeBack) {
  std::string records;
  // The one suspect record comes after 40000 good ones, so the program must hold output back until
  // every record has been read.
  for (int i = 0; i < 40000; ++i) records += "P" + std::to_string(i) + ",100.3,5.4,1\n";
  const std::string clean = dir.File("clean.csv");
  const std::string suspect = dir.File("suspect.csv");
  WriteBytes(clean, records);
  WriteBytes(suspect, records + "Q,0,0,0\n");
  // Three spellings of the standard output: the "-" name, the device, and the process's descriptor
  // 1.
  for (const std::string output : {"-", "/dev/stdout", "/proc/self/fd/1"}) {
    SCOPED_TRACE(output);
    const Result failed = Run({"--strict", "-o", output, suspect});
    // Status 3 marks a strict failure, as distinct from usage errors (2) and I/O errors (1).
    EXPECT_EQ(failed.status, 3);
    EXPECT_EQ(failed.out, "");
    EXPECT_NE(failed.err.find("no output written (strict)"), std::string::npos) << failed.err;
    const Result written = Run({"--strict", "-o", output, clean});
    EXPECT_EQ(written.status, 0);
    // The output starts with the first record, with no header line because no --header or
    // --write-header is given. The last record follows a CRLF, so the file was written whole.
    EXPECT_EQ(written.out.rfind("P0,", 0), 0u);
    EXPECT_NE(written.out.find("\r\nP39999,"), std::string::npos);
  }
}

TEST_F(CliTest, WritesToStandardOutputOrTheChosenFile) {
  const std::string input = Example("wgs84-pulau-pinang.csv");
  // With -o naming a file, only that path and a newline go to standard output.
  const Result toFile = Run({"--header", "1", "--dms", "-f", "Cassini-Soldner Geocentric", "-t",
                             "WGS84", "--sec-decimals", "0", "-o", dir.File("out.txt"), input});
  EXPECT_EQ(toFile.status, 0);
  EXPECT_EQ(toFile.out, dir.File("out.txt") + "\n");
  const Result toStdout = Run({"--header", "1", "--dms", "-f", "Cassini-Soldner Geocentric", "-t",
                               "WGS84", "--sec-decimals", "0", "-o", "-", input});
  EXPECT_EQ(toStdout.status, 0);
  EXPECT_EQ(toStdout.err, "");
  // Writing to "-" gives exactly the bytes that -o wrote to the file.
  EXPECT_EQ(toStdout.out, ReadBytes(dir.File("out.txt")));
  // Degrees, minutes and whole seconds, with the degree sign as byte 0xB0.
  const std::vector<std::string> lines = Lines(toStdout.out, "\r\n");
  ASSERT_GE(lines.size(), 2u);
  // Field 1 of the second output line holds the converted longitude.
  const std::string longitude = Fields(lines[1])[1];
  EXPECT_NE(longitude.find('\xB0'), std::string::npos) << longitude;
  // With --sec-decimals 0 the seconds have no decimal point, and the seconds mark '"' ends the
  // field.
  EXPECT_EQ(longitude.find('.'), std::string::npos) << longitude;
  EXPECT_EQ(longitude.back(), '"');
  // Only out.txt and the input are present, so the "-" run made no file of its own.
  EXPECT_EQ(FolderListing(dir.path()), "out.txt\nwgs84-pulau-pinang.csv\n");

  // Writes to /dev/full fail with ENOSPC. The program must report that with status 1, naming the
  // standard output rather than a path.
  const Result full = Run({"--header", "1", "-o", "-", input}, "/dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err,
            "tanjova-convert: Cannot write to standard output: No space left on device\n");
}

TEST_F(CliTest, UsageErrorsExitWithStatusTwoAndNameTheValidChoices) {
  const std::string input = Example("wgs84-pulau-pinang.csv");
  // Arguments for one run, and the start of the single stderr line it must produce after the
  // program name.
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  // Messages are prefixes, so text after them goes unchecked. "Pulau Pinang " shows that names are
  // not trimmed even though letter case is ignored. 2147483648 is one past the largest int. "-"
  // and "/dev/stdin" both read the one standard input. Usage checks run before any file is
  // written, since the listing at the end must show only the input even though some cases name
  // x.csv.
  const Case cases[] = {
      {{"-f", "UTM", input},
       "unknown projection \"UTM\" for --from; the projections are: \"Cassini-Soldner(Old)\", "
       "\"Cassini-Soldner Geocentric\", \"GDM2000\", \"MRT48\", \"MRSO(Old)\", "
       "\"RSO Geocentric for Peninsular\", \"WGS84\""},
      {{"-t", "EPSG:99999", input},
       "--to: EPSG:99999 is no coordinate system in PROJ's EPSG database; EPSG names a "
       "latitude/longitude (geographic 2D) or projected system here"},
      {{"-f", "epsg:5703", input},
       "--from: EPSG:5703 (NAVD88 height) is a vertical system; EPSG names a"},
      {{"-t", "EPSG:9518", input},
       "--to: EPSG:9518 (WGS 84 + EGM2008 height) is a compound system"},
      {{"-t", "EPSG:4978", input}, "--to: EPSG:4978 (WGS 84) is a geocentric system"},
      {{"-t", "EPSG:4979", input}, "--to: EPSG:4979 (WGS 84) is a 3D latitude/longitude/height"},
      {{"-t", "EPSG:", input}, "unknown projection \"EPSG:\" for --to"},
      {{"-t", "EPSG:32648", "--format", "kml", input}, "--format kml holds WGS84 longitude"},
      {{"-n", "Pinang", input}, "unknown zone \"Pinang\" for --negeri; the zones are: \"Johor\""},
      {{"-n", "Pulau Pinang ", input}, "unknown zone \"Pulau Pinang \""},
      {{"-d", "2010", input}, "bad --datum \"2010\"; the datum years are 2000 and 2009"},
      {{"--columns", "0,2,3,4", input}, "bad --columns \"0,2,3,4\"; it takes the field numbers"},
      {{"--columns", "1,2,3", input}, "bad --columns \"1,2,3\""},
      {{"--columns", "1,2,3,4,5", input}, "bad --columns \"1,2,3,4,5\""},
      {{"--header", "-1", input},
       "bad --header \"-1\"; it takes a whole number from 0 to 2147483647"},
      {{"--header", "2147483648", input},
       "bad --header \"2147483648\"; it takes a whole number from 0 to 2147483647"},
      {{"--columns", "1,2,3,2147483648", input},
       "bad --columns \"1,2,3,2147483648\"; it takes the field numbers of the identifier, X, Y "
       "and Z, each from 1 to 2147483647"},
      {{"-o", "", input}, "empty --output; name a file, or \"-\" for standard output"},
      {{"--output=", input}, "empty --output"},
      {{"--xy-decimals", "7.5", input},
       "bad --xy-decimals \"7.5\"; it takes a whole number from 0 to 20"},
      {{"--sec-decimals", "21", input}, "bad --sec-decimals \"21\""},
      {{"--bogus", input}, "unknown option \"--bogus\"; the options are: -f/--from, -t/--to"},
      {{"-x", input}, "unknown option \"-x\""},
      {{"--dms=yes", input}, "option --dms takes no value"},
      {{input, "-f"}, "option -f needs a value"},
      {{}, "no input file"},
      {{"-o", dir.File("x.csv"), input, input}, "--output takes one input file only"},
      {{"--preview", "-o", dir.File("x.csv"), input}, "--preview prints to standard output"},
      {{"-", "/dev/stdin"}, "the standard input can be read only once"},
      {{"--format", "kml", input},
       "--format kml holds WGS84 longitude and latitude; convert "
       "with -t WGS84"},
      {{"--format", "mif", input},
       "bad --format \"mif\"; it takes one of: \"csv\", \"kml\", \"geojson\", \"gpkg\", "
       "\"shp\", \"dxf\", \"xlsx\""},
      {{"--delimiter", "|", input},
       "bad --delimiter \"|\"; it takes one of: \"comma\", \"semicolon\", \"tab\", \"space\""},
      {{"--encoding", "utf-16", input}, "bad --encoding \"utf-16\""},
      {{"-t", "WGS84", "--format", "geojson", "/dev/null", input, "/proc/self/fd/0"},
       "--format geojson writes one document per input, and 2 inputs would go to the standard "
       "output; convert them one at a time, or name files (--output-dir)"},
      {{"--decimal-separator", "comma", input},
       "--decimal-separator comma needs a --delimiter other than comma"},
      {{"--decimal-separator=comma", "--delimiter", "comma", input},
       "--decimal-separator comma needs a --delimiter other than comma"},
      {{"--decimal-separator", ",", "--delimiter", "tab", input},
       "bad --decimal-separator \",\"; it takes one of: \"point\", \"comma\""},
      {{"--output-dir", "", input}, "empty --output-dir"},
      {{"--output-dir", "/dev", input}, "--output-dir \"/dev\" lies in /dev or /proc"},
      {{"--output-dir", "/proc/self/fd/", input}, "--output-dir \"/proc/self/fd/\" lies in"},
      {{"--output-dir", dir.path(), "-o", dir.File("x.csv"), input},
       "--output and --output-dir both name where the output goes"},
  };
  for (const Case& c : cases) {
    const Result result = Run(c.arguments);
    // Usage errors share status 2 and leave standard output empty.
    EXPECT_EQ(result.status, 2) << c.message;
    EXPECT_EQ(result.out, "") << c.message;
    EXPECT_EQ(result.err.rfind(std::string("tanjova-convert: ") + c.message, 0), 0u) << result.err;
    // Exactly one stderr line, since Lines gives no piece after the final newline.
    EXPECT_EQ(Lines(result.err, "\n").size(), 1u) << result.err;
  }
  EXPECT_EQ(FolderListing(dir.path()), "wgs84-pulau-pinang.csv\n");
}

// "-" reads a pipe and writes the standard output, unless -o names a file; the
// outputs of other inputs go beside them or into --output-dir.
TEST_F(CliTest, StandardInputAndAnOutputFolder) {
  const std::string input = Example("wgs84-pulau-pinang.csv");
  const Result fromFile = Run({"--header", "1", "-o", "-", input});
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;

  // Reading through a pipe must give what reading the named file gives.
  const Result piped = Run({"--header", "1", "-"}, "", input);
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, fromFile.out);
  const Result devStdin = Run({"--header", "1", "/dev/stdin"}, "", input);
  EXPECT_EQ(devStdin.out, fromFile.out);

  // -o names the file for standard input's output, and the program prints that path.
  const Result named = Run({"--header", "1", "-o", dir.File("named.csv"), "-"}, "", input);
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.out, dir.File("named.csv") + "\n");
  EXPECT_EQ(ReadBytes(dir.File("named.csv")), fromFile.out);

  std::filesystem::create_directory(dir.File("out"));
  // --output-dir puts the output there and names it after the input and target, with the format's
  // extension. "-wgs" and ".geojson" come from -t WGS84 and --format geojson.
  const Result folder = Run({"--header", "1", "--output-dir", dir.File("out"), "--format",
                             "geojson", "-t", "WGS84", "-f", "WGS84", input});
  EXPECT_EQ(folder.status, 0) << folder.err;
  EXPECT_EQ(folder.out, dir.File("out/wgs84-pulau-pinang-wgs.geojson") + "\n");
  EXPECT_EQ(ReadBytes(dir.File("out/wgs84-pulau-pinang-wgs.geojson")).substr(0, 40),
            "{\"type\":\"FeatureCollection\",\"features\":[");
  // The earlier "-" runs left no files, so the folder holds only named.csv, out and the input.
  EXPECT_EQ(FolderListing(dir.path()), "named.csv\nout\nwgs84-pulau-pinang.csv\n");

  // Inputs of one name in two folders would share their output in one folder.
  std::filesystem::create_directory(dir.File("other"));
  std::filesystem::copy_file(input, dir.File("other/wgs84-pulau-pinang.csv"));
  // Both inputs would map to out/wgs84-pulau-pinang-cas.csv. The program must refuse with status 2
  // before converting either one, so the output must not exist.
  const Result shared = Run({"--header", "1", "--output-dir", dir.File("out"), input,
                             dir.File("other/wgs84-pulau-pinang.csv")});
  EXPECT_EQ(shared.status, 2);
  EXPECT_EQ(shared.err,
            "tanjova-convert: input files \"" + input + "\" and \"" +
                dir.File("other/wgs84-pulau-pinang.csv") + "\" would both be written to \"" +
                dir.File("out/wgs84-pulau-pinang-cas.csv") + "\"; nothing was converted\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("out/wgs84-pulau-pinang-cas.csv")));
  // The same path twice is not a clash, because both would write identical output.
  const Result twice = Run({"--header", "1", "--output-dir", dir.File("out"), input, input});
  EXPECT_EQ(twice.status, 0) << "the same input twice writes the same output twice";

  // An output over the file the standard input reads is refused like any other.
  const std::string command =
      Quoted(TANJOVA_CONVERT) + " -o " + Quoted(input) + " - <" + Quoted(input) + " 2>/dev/null";
  const int raw = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
}

TEST_F(CliTest, AFileThatFailsDoesNotStopTheOthers) {
  const std::string input = Example("wgs84-pulau-pinang.csv");
  const std::string missing = dir.File("missing.csv");
  // The missing file comes first, so the program must go on to the next input after failing on it.
  const Result result = Run({"--header", "1", missing, input});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "tanjova-convert: Cannot open input file \"" + missing +
                            "\": No such file or directory\n");
  EXPECT_EQ(result.out, dir.File("wgs84-pulau-pinang-cas.csv") + "\n");
  // No file appears for the missing input, only the converted one.
  EXPECT_EQ(FolderListing(dir.path()), "wgs84-pulau-pinang-cas.csv\nwgs84-pulau-pinang.csv\n");

  // The named folder does not exist, so creating the output fails with status 1 and nothing on
  // standard output.
  const Result noFolder = Run({"-o", dir.File("none/out.csv"), input});
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_EQ(noFolder.out, "");
  EXPECT_EQ(noFolder.err, "tanjova-convert: Cannot create output file \"" +
                              dir.File("none/out.csv") + "\": No such file or directory\n");
}

TEST_F(CliTest, PreviewPrintsTheFirstFiveRecordsAsTheWindowLists) {
  const std::string input = Example("wgs84-pulau-pinang.csv");
  // --preview prints a heading row and then five records in aligned columns. It writes no file, as
  // the listing below confirms.
  const Result result = Run({"--preview", "--header", "1", input});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "ID    X(Long)   Y(Lat)  Z(h)    Fields\n"
            "PP01  100.3436  5.4206  4.85    Fort Cornwallis\n"
            "PP02  100.2686  5.4246  735.20  Penang Hill upper station\n"
            "PP03  100.2737  5.3996  61.40   Kek Lok Si\n"
            "PP04  100.2768  5.2972  8.10    Bayan Lepas airport\n"
            "PP05  100.2473  5.4719  6.35    Batu Ferringhi\n");

  // Without the header count the header line is a record; a column the records
  // lack shows as empty. The pair plays no part in a preview.
  const Result other = Run({"--preview", "--columns", "1,3,2,9", "-t", "GDM2000", input});
  EXPECT_EQ(other.status, 0);
  EXPECT_EQ(other.err, "");
  const std::vector<std::string> lines = Lines(other.out, "\n");
  // Six lines: the heading row and five records.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1], "Station  Latitude  Longitude        Description");
  EXPECT_EQ(lines[2], "PP01     5.4206    100.3436         Fort Cornwallis");
  EXPECT_EQ(FolderListing(dir.path()), "wgs84-pulau-pinang.csv\n");

  // Long extra fields are cut at 200 characters.
  WriteBytes(dir.File("long.csv"), "P1,1,2,3," + std::string(300, 'x') + "\n");
  const Result longFields = Run({"--preview", dir.File("long.csv")});
  EXPECT_EQ(longFields.status, 0);
  EXPECT_EQ(Lines(longFields.out, "\n").at(1),
            "P1  1        2       3     " + std::string(200, 'x') + "...");
  std::filesystem::remove(dir.File("long.csv"));

  // A preview of a missing file fails with status 1 and no output.
  const Result missing = Run({"--preview", dir.File("missing.csv")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("Cannot open input file"), std::string::npos);
}

// --explain: the pair's path one step a line, with the definitions a user can check.
TEST_F(CliTest, ExplainPrintsThePathOneStepALine) {
  // Old Cassini to RSO Geocentric in Perak with datum 2000. This path gives a first line stating
  // the pair, zone, datum year and step count, then one line for each of five steps.
  const Result longest = Run({"--explain", "-f", "Cassini-Soldner(Old)", "-t",
                              "RSO Geocentric for Peninsular", "-n", "Perak", "-d", "2000"});
  EXPECT_EQ(longest.status, 0);
  const std::vector<std::string> lines = Lines(longest.out, "\n");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0],
            "Cassini-Soldner(Old) -> RSO Geocentric for Peninsular, zone Perak, datum year 2000: "
            "5 steps");
  // Each entry pairs a line index (0 is the summary) with a fragment that must appear in that
  // line. One line may take several fragments.
  const struct {
    std::size_t line;
    const char* text;
  } expected[] = {
      {1, "1. Cassini-Soldner(Old) -> MRSO(Old): old-Cassini polynomial"},
      {1, "split at the old-Cassini northing 126735.7297 m"},
      {2, "2. MRSO(Old) -> MRT48: Malayan RSO, inverse"},
      {2, "false northing 0 m; the inverse's latitude from false easting 804671 m"},
      {2, "longitude origin 105.23644287500015 deg"},
      {3, "3. MRT48 -> WGS84: seven-parameter shift, coordinate-frame rotation"},
      {3, "(EPSG method 1132; PROJ: helmert +convention=coordinate_frame +exact)"},
      {3,
       "from Everest 1830 (a = 6377304.063 m, 1/f = 300.8017) to WGS 84 (a = 6378137 m, "
       "1/f = 298.257223563)"},
      {3, "tX = 379.77603 m, tY = -775.38371 m, tZ = 86.60926 m"},
      {3, "height: the point's height"},
      {4, "rX = 0.03515\", rY = -0.02858\", rZ = -0.00617\", dS = 0.24859 ppm"},
      {4,
       "from WGS 84 (a = 6378137 m, 1/f = 298.257223563) to GRS 1980 (a = 6378137 m, "
       "1/f = 298.2572221)"},
      {4, "height: the height the previous shift produced"},
      {5, "5. GDM2000 -> RSO Geocentric for Peninsular: Hotine oblique Mercator variant A"},
      {5,
       "azimuth of the initial line 323.02579646666663 deg, rectified to skew "
       "323.13010236111114 deg"},
      {5, "false easting 804671 m, false northing 0 m; EPSG:3375"},
  };
  for (const auto& e : expected) {
    EXPECT_NE(lines[e.line].find(e.text), std::string::npos) << lines[e.line];
  }

  // Our Cassini-Soldner Geocentric grids are not EPSG's state grids of the same name.
  const Result cassini = Run({"--explain", "-f", "GDM2000", "-t", "Cassini-Soldner Geocentric"});
  // The explanation must warn that these grids differ from EPSG's state grid of the zone, and name
  // docs/epsg.md.
  EXPECT_NE(cassini.out.find("not EPSG's GDM2000 state grid of the zone"), std::string::npos)
      << cassini.out;
  EXPECT_NE(cassini.out.find("docs/epsg.md"), std::string::npos) << cassini.out;

  const Result identity = Run({"--explain", "-f", "wgs84", "-t", "WGS84"});
  // Names that differ only in letter case are the same system, so the path is the identity,
  // described in one line.
  EXPECT_EQ(identity.out, "WGS84 -> WGS84: the identity (the values are read and written again)\n");
}

// --write-header names the columns (the input header's names, X and Y named for the
// target), --comments drop leaves the "#" lines out, --prj puts the definition beside
// the output; none of them touches the records.
TEST_F(CliTest, ColumnNamesCommentsAndPrj) {
  const std::string withHeader = dir.File("named.csv");
  // CRLF, semicolon-separated, with a comment before the header line, so --header 2 skips both.
  // The column names come from the header line.
  WriteBytes(withHeader, "# control\r\nStn;lon;lat;Ht;note;more\r\nP1;100.3;5.4;10;jetty;x\r\n");
  const std::string plain = dir.File("plain.csv");
  // LF and comma-separated. P2 has only four fields, fewer than the P1 record.
  WriteBytes(plain, "# control\nP1,100.3,5.4,10,jetty,x\nP2,100.31,5.41,11\n");
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    std::string input, output, firstLines;
    bool prj;
  } cases[] = {
      {"the input's names, a grid target",
       {"--header", "2", "--delimiter", "semicolon", "--write-header", "--prj", "-t",
        "RSO Geocentric for Peninsular"},
       withHeader,
       "named-rso-geo.csv",
       "Stn;easting;northing;Ht;note;more\r\nP1;",
       true},
      {"our names, latitude and longitude, comments dropped",
       {"--write-header", "--comments", "drop", "-t", "GDM2000", "--prj"},
       plain,
       "plain-gdm2000.csv",
       "id,longitude,latitude,h,field5,field6\r\nP1,",
       true},
      {"comments kept without a header line",
       {"--comments", "keep", "-t", "MRSO(Old)"},
       plain,
       "plain-mrso.csv",
       "# control\r\nP1,",
       false},
      {"an EPSG target's own definition",
       {"--write-header", "--prj", "-t", "EPSG:3377", "-f", "GDM2000"},
       plain,
       "plain-epsg3377.csv",
       "id,easting,northing,z,field5,field6\r\n# control\r\n",
       true},
      {"no .prj for the old Cassini grid",
       {"--write-header", "--prj", "-t", "Cassini-Soldner(Old)"},
       plain,
       "plain-cas_soldner.csv",
       "id,easting,northing,z,field5,field6\r\n# control\r\n",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back(c.input);
    const Result result = Run(arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string output = ReadBytes(dir.File(c.output));
    EXPECT_EQ(output.substr(0, c.firstLines.size()), c.firstLines);
    // Drops ".csv" (four characters) and adds ".prj", so the definition sits beside the output
    // under the same base name.
    const std::string prj = dir.File(c.output.substr(0, c.output.size() - 4) + ".prj");
    EXPECT_EQ(std::filesystem::exists(prj), c.prj);
    if (c.prj) {
      // The GDM2000 target is geographic and gets GEOGCS. The projected targets get PROJCS.
      EXPECT_EQ(ReadBytes(prj).substr(0, 7),
                c.output.find("gdm") != std::string::npos ? "GEOGCS[" : "PROJCS[");
    }
    if (c.output.find("epsg3377") != std::string::npos) {
      EXPECT_NE(ReadBytes(prj).find("Johor"), std::string::npos) << ReadBytes(prj);
      // The .prj for EPSG:3377 must match, byte for byte, what --print-crs prints in the esri
      // format.
      const Result printed = Run({"--print-crs", "epsg:3377", "--crs-format", "esri"});
      EXPECT_EQ(printed.status, 0) << printed.err;
      EXPECT_EQ(printed.out, ReadBytes(prj));
    }
    // The records as a run without the new options writes them.
    std::vector<std::string> plainArguments;
    // Rebuilds the case's command without --write-header, --prj and --comments (and its value), so
    // it writes reference.csv with the records as before.
    for (std::size_t i = 0; i < c.arguments.size(); ++i) {
      const std::string& a = c.arguments[i];
      if (a == "--write-header" || a == "--prj") continue;
      if (a == "--comments") {
        ++i;
        continue;
      }
      plainArguments.push_back(a);
    }
    plainArguments.insert(plainArguments.end(), {"-o", dir.File("reference.csv"), c.input});
    ASSERT_EQ(Run(plainArguments).status, 0);
    const std::string reference = ReadBytes(dir.File("reference.csv"));
    // Takes the text from the last 'P', that is the last record, since no later 'P' appears in
    // these records.
    const std::string lastRecord = reference.substr(reference.rfind("P"));
    // Only the last record is compared, because the header and comment lines differ between the
    // two outputs.
    EXPECT_EQ(output.substr(output.size() - lastRecord.size()), lastRecord);
  }
  // Old Cassini gets no .prj. The run still succeeds, and standard error says why.
  const Result oldCassini = Run({"--prj", "-t", "Cassini-Soldner(Old)", plain});
  EXPECT_NE(oldCassini.err.find("--prj: no .prj is written: Cassini-Soldner(Old) is a polynomial"),
            std::string::npos)
      << oldCassini.err;
}

// The map formats name the properties as the column names line would and, with -z on a
// path through a datum shift, give the WGS84 ellipsoidal height the path computed as the
// altitude (CSV copies Z).
TEST_F(CliTest, MapFormatsNameTheFieldsAndTakeTheShiftedHeight) {
  const std::string input = dir.File("gdm.csv");
  // One record with header names, and Z (Ht) set to 100.
  WriteBytes(input, "Stn,lon,lat,Ht,note\nP1,101.5,3.2,100,pier\n");
  const Result shifted = Run({"--header", "1", "-f", "GDM2000", "-t", "WGS84", "-z", "--format",
                              "geojson", "-o", "-", input});
  ASSERT_EQ(shifted.status, 0) << shifted.err;
  // The feature's id is the identifier. The properties are named from the header line and exclude
  // X and Y, while Ht stays the number 100.
  EXPECT_NE(shifted.out.find("{\"type\":\"Feature\",\"id\":\"P1\""), std::string::npos);
  EXPECT_NE(shifted.out.find("\"properties\":{\"Stn\":\"P1\",\"Ht\":100,\"note\":\"pier\"}"),
            std::string::npos)
      << shifted.out;
  const Result csv = Run({"--header", "1", "-f", "GDM2000", "-t", "WGS84", "-z", "--deg-decimals",
                          "9", "-o", "-", input});
  ASSERT_EQ(csv.status, 0);
  EXPECT_EQ(Fields(Lines(csv.out, "\r\n")[0])[3], "100");
  // The altitude: the shifted height, not Z.
  const std::size_t coordinates = shifted.out.find("\"coordinates\":[");
  // 15 is the length of "coordinates":[, so the slice runs from the first number to the closing
  // bracket. For example, [lon,lat,h] gives three fields.
  const std::vector<std::string> position = Fields(
      shifted.out.substr(coordinates + 15, shifted.out.find(']', coordinates) - coordinates - 15));
  ASSERT_EQ(position.size(), 3u);
  // The altitude must be the height the shift computed, which differs from 100 but stays within 5
  // of it.
  EXPECT_NE(position[2], "100");
  EXPECT_NEAR(std::stod(position[2]), 100.0, 5.0);
  // Without -z the shift takes height 0, and the altitude is Z as read.
  const Result unshifted =
      Run({"--header", "1", "-f", "GDM2000", "-t", "WGS84", "--format", "kml", "-o", "-", input});
  EXPECT_NE(unshifted.out.find("<Data name=\"Ht\"><value>100</value></Data><Data name=\"note\">"),
            std::string::npos)
      << unshifted.out;
  // With the kml format and no -z, the altitude is Z as read.
  EXPECT_NE(unshifted.out.find(",100</coordinates>"), std::string::npos) << unshifted.out;
}

// --print-crs in each format, --explain --as-proj, and their errors.
TEST_F(CliTest, PrintCrsAndAsProj) {
  const struct {
    // The status the run must end with, and the prefix its shown output must start with.
    std::vector<std::string> arguments;
    int status;
    std::string start;  // of standard output, or of standard error on a failure
  } cases[] = {
      {{"--print-crs", "Cassini-Soldner Geocentric", "-n", "Perak", "-d", "2000"},
       0,
       "PROJCRS[\"GDM2000 / Cassini-Soldner Geocentric Perak (2000 origin)\""},
      {{"--print-crs", "mrso(old)", "--crs-format", "esri"}, 0, "PROJCS[\"MRT48_MRSO_Old\""},
      {{"--print-crs", "WGS84", "--crs-format", "proj"},
       0,
       "+proj=longlat +a=6378137 +rf=298.257223563 +no_defs +type=crs\n"},
      {{"--print-crs", "GDM2000", "--crs-format", "projjson"}, 0, "{"},
      {{"--print-crs", "Cassini-Soldner(Old)"},
       2,
       "tanjova-convert: --print-crs: Cassini-Soldner(Old) has no definition"},
      {{"--print-crs", "Mercury"}, 2, "tanjova-convert: unknown projection \"Mercury\""},
      {{"--print-crs", "WGS84", "--crs-format", "wkt9"},
       2,
       "tanjova-convert: bad --crs-format \"wkt9\""},
      {{"--as-proj"}, 2, "tanjova-convert: --as-proj goes with --explain"},
      {{"--explain", "--as-proj", "-f", "GDM2000", "-t", "WGS84"},
       0,
       "+proj=pipeline +step +proj=cart +a=6378137 +rf=298.2572221 +step +proj=helmert "
       "+convention=coordinate_frame +exact +x=1.69276"},
      {{"--explain", "--as-proj", "-f", "Cassini-Soldner(Old)", "-t", "MRT48"},
       2,
       "tanjova-convert: --as-proj: Cassini-Soldner(Old) -> MRT48 has no PROJ pipeline: step 1, "
       "the old-Cassini polynomial"},
  };
  for (const auto& c : cases) {
    // The last argument is enough to tell the cases apart in a failure report.
    SCOPED_TRACE(c.arguments.back());
    const Result result = Run(c.arguments);
    EXPECT_EQ(result.status, c.status) << result.err;
    // Successful runs are judged by standard output, failures by standard error.
    const std::string& shown = c.status == 0 ? result.out : result.err;
    EXPECT_EQ(shown.substr(0, c.start.size()), c.start);
  }
}

TEST_F(CliTest, ListHelpAndVersion) {
  // --list must show names, zones and pairs, indented two spaces per entry.
  const Result list = Run({"--list"});
  EXPECT_EQ(list.status, 0);
  for (const char* text :
       {"  Cassini-Soldner(Old)\n", "  RSO Geocentric for Peninsular\n",
        "  Selangor and K. Lumpur\n", "  N.Sembilan and Melaka\n", "Every pair converts",
        "  MRT48 - WGS84\n", "  GDM2000 - RSO Geocentric for Peninsular\n"}) {
    EXPECT_NE(list.out.find(text), std::string::npos) << text;
  }
  // Headings, names, zones, edges, then the EPSG systems offered and what else is taken.
  EXPECT_EQ(Lines(list.out, "\n").size(), 4u + 7u + 12u + 6u + 1u + 25u + 3u);
  for (const char* text :
       {"  EPSG:3377  GDM2000 / Johor Grid\n", "  EPSG:4390  Kertau 1968 / Johor Grid\n",
        "  EPSG:29873  Timbalai 1948 / RSO Borneo (m)\n",
        "  EPSG:32650  WGS 84 / UTM zone 50N\n"}) {
    EXPECT_NE(list.out.find(text), std::string::npos) << text;
  }

  const Result help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  // Help begins with the usage line, on standard output with status 0.
  EXPECT_EQ(help.out.rfind("Usage: tanjova-convert [OPTIONS] FILE...\n", 0), 0u);
  // Each option has its line, with its short name and its value where it has them.
  for (const char* line :
       {"\n  -f, --from NAME ", "\n  -t, --to NAME ", "\n  -n, --negeri NAME ",
        "\n  -d, --datum YEAR ", "\n      --header N ", "\n      --columns I,X,Y,Z ",
        "\n  -z, --use-height ", "\n      --dms ", "\n      --sec-decimals N ",
        "\n      --xy-decimals N ", "\n      --deg-decimals N ", "\n      --strict ",
        "\n  -o, --output PATH ", "\n      --preview ", "\n      --list ", "\n      --explain ",
        "\n  -h, --help ", "\n      --version "}) {
    EXPECT_NE(help.out.find(line), std::string::npos) << line;
  }
  // -h must give exactly the same text as --help.
  EXPECT_EQ(Run({"-h"}).out, help.out);

  const Result version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tanjova-convert 1.0\n");
}

// Suspect records: one warning line per kind on standard error, exit 0; with
// --strict exit 3, no output and an earlier output as it was. Options without effect
// on the pair are said so.
TEST_F(CliTest, WarnsOfSuspectRecordsAndFailsWhenStrict) {
  // options are given before the input path. input is the file's contents. err must match the
  // whole of standard error.
  struct Case {
    std::vector<std::string> options;
    std::string input;
    int status;
    std::string err;     // with FILE for the input's path
    std::string output;  // the output's name, empty when none may be written
  };
  const std::string penang = "P1,100.3,5.4,1\n";
  const Case cases[] = {
      {{}, penang, 0, "", "pts-cas.csv"},
      {{},
       "ID,Long,Lat,h\n" + penang + "P2,101.7,3.15,0\nP3,1\n",
       0,
       "tanjova-convert: FILE: warning: 1 record has no number in X or Y (line 1): both "
       "coordinate fields are left empty; if line 1 is a header line, skip it: --header 1, or "
       "the window's Header box\n"
       "tanjova-convert: FILE: warning: 1 record lies outside the zone Pulau Pinang (line 3): more "
       "than 0.1 degree beyond its area of use\n"
       "tanjova-convert: FILE: warning: 1 line was passed over (line 4): fewer than four fields; a "
       "point without a height needs an empty fourth field, as in P1,101.5,3.5,\n",
       "pts-cas.csv"},
      {{"--strict"},
       penang + "P2,0,0,0\n",
       3,
       "tanjova-convert: FILE: warning: 1 record lies outside Peninsular Malaysia (line 2)\n"
       "tanjova-convert: Suspect records in \"FILE\"; no output written (strict)\n",
       ""},
      {{"--strict"}, penang, 0, "", "pts-cas.csv"},
      {{},
       std::string("\xFF\xFEP\0", 4),
       1,
       "tanjova-convert: \"FILE\" is UTF-16 text; save it as UTF-8 or ANSI text\n",
       ""},
      {{"-t", "WGS84", "-f", "Cassini-Soldner Geocentric", "--xy-decimals", "3"},
       "P1,-115.5,-33.4,1\n",
       0,
       "tanjova-convert: --xy-decimals has no effect: WGS84 is written as latitude and longitude "
       "(decimal degrees take --deg-decimals)\n",
       "pts-wgs.csv"},
      {{"--dms", "--deg-decimals", "2", "-z"},
       penang,
       0,
       "tanjova-convert: --deg-decimals has no effect: Cassini-Soldner Geocentric is a grid (it "
       "takes --xy-decimals)\n"
       "tanjova-convert: --dms has no effect: Cassini-Soldner Geocentric is a grid\n"
       "tanjova-convert: --use-height has no effect: WGS84 to Cassini-Soldner Geocentric passes no "
       "height to a datum shift (see --help)\n",
       "pts-cas.csv"},
      {{"--sec-decimals", "2", "-t", "Cassini-Soldner(Old)", "-z"},
       penang,
       0,
       "tanjova-convert: --sec-decimals has no effect without --dms to a latitude and longitude "
       "target\n",
       "pts-cas_soldner.csv"},
      {{"--delimiter", "semicolon"},
       "P1;100,3;5,4;1\n",
       0,
       "tanjova-convert: FILE: warning: 1 record has no number in X or Y (line 1): both "
       "coordinate fields are left empty; numbers written with a decimal comma need "
       "--decimal-separator comma\n",
       "pts-cas.csv"},
      {{"--delimiter", "semicolon", "--decimal-separator", "comma"},
       "P1;100,3;5,4;1\n",
       0,
       "",
       "pts-cas.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const std::string input = dir.File("pts.csv");
    WriteBytes(input, c.input);
    // The name to pre-write when no output is expected, so a stray default output would be caught
    // overwriting it.
    const std::string outputName = c.output.empty() ? "pts-cas.csv" : c.output;
    const std::string output = dir.File(outputName);
    // "earlier" stands for an output from a previous run, which a failed or strict run must leave
    // as it was.
    WriteBytes(output, "earlier");
    std::vector<std::string> arguments = c.options;
    arguments.push_back(input);
    const Result result = Run(arguments);
    EXPECT_EQ(result.status, c.status);
    std::string err = c.err;
    // Moves past the inserted path, so a path that itself contains "FILE" is not replaced again.
    for (std::size_t at = err.find("FILE"); at != std::string::npos; at = err.find("FILE", at)) {
      err.replace(at, 4, input);
      at += input.size();
    }
    EXPECT_EQ(result.err, err);
    // The file changes exactly when the case expects an output.
    EXPECT_EQ(ReadBytes(output) != "earlier", !c.output.empty());
    // No other files appear, such as a second output or a .prj.
    EXPECT_EQ(FolderListing(dir.path()), outputName + "\npts.csv\n");
    // Removes the output so the next case starts with only pts.csv, which is rewritten at the
    // start of each pass.
    std::filesystem::remove(output);
  }
}

TEST_F(CliTest, DegreeDecimalsSetTheDecimalsOfLatitudeAndLongitude) {
  const std::string input = dir.File("pts.csv");
  WriteBytes(input, "P1,-115.5,-33.4,1\n");
  // Grid to GDM2000 with --deg-decimals 3 must give three decimals, Z copied as 1, and a CRLF
  // ending.
  const Result result = Run({"-f", "Cassini-Soldner Geocentric", "-t", "GDM2000", "--deg-decimals",
                             "3", "-o", "-", input});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "P1,100.344,5.421,1\r\n");
  // 21 is outside 0 to 20, so the run is a usage error with status 2.
  EXPECT_EQ(Run({"--deg-decimals", "21", input}).status, 2);
}

}  // namespace
