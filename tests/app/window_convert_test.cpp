// Convert: the window's choices reach the job when Convert is pressed, the records
// are listed, and "Result:" shows the output path or why there is none.

#include "window_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "files/output_name.h"
#include "job/convert_job.h"
#include "quiet_view.h"
#include "routes/catalogue.h"

using namespace tanjova;

namespace {

using WindowConvert = WindowTest;

const std::filesystem::path kGolden = TANJOVA_GOLDEN_DIR;

// Copies a golden input into the test folder; returns its new path.
std::string CopyInput(const std::filesystem::path& dir, const char* name) {
  const std::filesystem::path path = dir / name;
  std::filesystem::copy_file(kGolden / "input" / name, path);
  return path.string();
}

// The lines of `text` (each with its line end) that start with `prefix`.
std::string LinesStartingWith(const std::string& text, const std::string& prefix) {
  std::string lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = text.find('\n', at);
    const std::size_t end = next == std::string::npos ? text.size() : next + 1;
    if (text.compare(at, prefix.size(), prefix) == 0) lines.append(text, at, end - at);
    at = end;
  }
  return lines;
}

// The window's defaults are the job of the golden case
// "pair-wgs84-cassini-geocentric-2009-header0": WGS84
// to the geocentric Cassini-Soldner grid of Pulau Pinang, datum 2009, no header.
// Convert writes that output beside the input, lists every record and shows the
// output's path.
TEST_F(WindowConvert, ConvertWritesTheOutputListsTheRecordsAndShowsThePath) {
  Open();
  const std::string input = CopyInput(dir_, "wgs84-09.csv");
  Browse(input);
  ASSERT_EQ(List().GetItemCount(), 5) << "the preview";
  Convert();

  const std::filesystem::path output = dir_ / "wgs84-09-cas.csv";
  const std::string written = ReadBytes(output);
  EXPECT_EQ(written,
            ReadBytes(kGolden / "expected" / "pair-wgs84-cassini-geocentric-2009-header0.csv"));

  // One row per record (one output line each; comments are copied, not listed).
  int records = 0;
  for (std::size_t at = 0; at < written.size();) {
    const std::size_t end = written.find("\r\n", at);
    if (written[at] != '#') ++records;
    at = end + 2;
  }
  EXPECT_EQ(ResultWithoutTime(), Converted(records, output));
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(static_cast<int>(rows.size()), records);
  EXPECT_EQ(rows[0], (Row{"Station", "X", "Y", "Z", "Description"}));
  EXPECT_EQ(rows[1], (Row{"W09-001", "100.375342250", "5.373107586", "721.170", ""}));
  EXPECT_EQ(rows[4],
            (Row{"W09-004", "100.528194152", "5.122507194", "24.033", "pillar,disturbed,"}));
  // The rows have reached the view.
  QApplication::processEvents();
  EXPECT_EQ(ListView()->model()->rowCount(), records);
}

// The output options and the header count shown at Convert are the ones used.
TEST_F(WindowConvert, ConvertUsesTheOptionsShownAtThatMoment) {
  Open();
  const std::string input = CopyInput(dir_, "wgs84-09.csv");
  Browse(input);
  Type(IDC_HEADER, "1");
  Type(IDC_XY_DECIMALS, "0");
  Convert();
  // "pair-wgs84-cassini-geocentric-2009-xy0" holds the output of every zone; this zone's
  // records are its lines that start with this zone's identifiers.
  const std::string records = LinesStartingWith(ReadBytes(dir_ / "wgs84-09-cas.csv"), "W09-");
  const std::string expected = LinesStartingWith(
      ReadBytes(kGolden / "expected" / "pair-wgs84-cassini-geocentric-2009-xy0.csv"), "W09-");
  EXPECT_FALSE(records.empty());
  EXPECT_EQ(records, expected);
  EXPECT_EQ(List().GetItemText(0, 0), "W09-001") << "the header line is skipped";
}

// A list choice shows in the settings at once but converts nothing: the earlier output
// stays as it was until Convert, which then converts as the job does with that choice.
TEST_F(WindowConvert, AListChoiceTakesEffectOnlyAtConvert) {
  struct Case {
    const char* name;
    int list;
    int index;
    void (*choose)(JobSettings&);  // the same choice made in the job's settings
    const char* output;
  };
  const Case cases[] = {
      {"Negeri Perak", IDC_NEGERI, 9, [](JobSettings& s) { s.zone = 10; }, "wgs84-09-cas.csv"},
      {"Datum 2000", IDC_DATUM, 0, [](JobSettings& s) { s.datumYear = 2000; }, "wgs84-09-cas.csv"},
      {"To Cassini-Soldner(Old)", IDC_TO, 0,
       [](JobSettings& s) { s.target = SystemId::kCassiniOld; }, "wgs84-09-cas_soldner.csv"},
  };
  for (const Case& c : cases) {
    Open();
    const std::string input = CopyInput(dir_, "wgs84-09.csv");
    Browse(input);
    Convert();
    const std::string first = ReadBytes(dir_ / "wgs84-09-cas.csv");

    JobSettings chosen;
    chosen.inputPath = input;
    c.choose(chosen);
    Choose(c.list, c.index);
    const JobSettings shown = Settings();
    EXPECT_EQ(shown.zone, chosen.zone) << c.name;
    EXPECT_EQ(shown.datumYear, chosen.datumYear) << c.name;
    EXPECT_EQ(shown.target, chosen.target) << c.name;
    EXPECT_EQ(ReadBytes(dir_ / "wgs84-09-cas.csv"), first) << c.name;

    Convert();
    EXPECT_EQ(ResultWithoutTime(), Converted(101, dir_ / c.output)) << c.name;
    QuietView view;
    ASSERT_TRUE(RunConvertJobTo(chosen, view, (dir_ / "expected.csv").string())) << view.failure;
    EXPECT_EQ(ReadBytes(dir_ / c.output), ReadBytes(dir_ / "expected.csv")) << c.name;
    EXPECT_NE(ReadBytes(dir_ / c.output), first) << c.name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
}

// Every From and To the lists offer converts (a name to itself as well), into the file
// named for the target.
TEST_F(WindowConvert, EveryCombinationConverts) {
  Open();
  for (int from = 0; from < kSystemCount; ++from) {
    for (int to = 0; to < kSystemCount; ++to) {
      const bool grid = IsGrid(static_cast<SystemId>(from));
      const std::string input =
          WriteFile("points.csv", grid ? "P1,1000.5,2000.5,1\n" : "P1,100.3,5.4,1\n");
      Browse(input);
      Choose(IDC_FROM, from);
      Choose(IDC_TO, to);
      Convert();
      const std::string output =
          OutputPathFor(input, SystemOf(static_cast<SystemId>(to)).outputSuffix);
      EXPECT_EQ(ResultWithoutTime(), Converted(1, output)) << from << " -> " << to;
      EXPECT_EQ(ReadBytes(output).rfind("P1,", 0), 0u) << from << " -> " << to;
    }
  }
}

// The EPSG systems after the seven: the settings carry the code beside the node it
// joins, the output is named for it, and Negeri and Datum are on only where the pair
// uses them.
TEST_F(WindowConvert, EpsgSystemsOfTheListsConvertAndSwitchZoneAndDatum) {
  Open();
  const std::string input = WriteFile("points.csv", "P1,103.5,1.8,0\n");
  Browse(input);
  struct Case {
    int from, to;  // list entries: the seven, then EPSG:3377, 3378, ...
    SystemId source, target;
    int sourceCode, targetCode;
    bool zone, datum;
    const char* suffix;
  };
  constexpr int kEpsg3377 = kSystemCount, kEpsg4390 = kSystemCount + 9;
  const Case cases[] = {
      {2, kEpsg3377, SystemId::kGdm2000, SystemId::kGdm2000, 0, 3377, false, false, "-epsg3377"},
      {6, kEpsg4390, SystemId::kWgs84, SystemId::kMrt48, 0, 4390, false, false, "-epsg4390"},
      {2, 1, SystemId::kGdm2000, SystemId::kCassiniGeocentric, 0, 0, true, true, "-cas"},
      {2, 0, SystemId::kGdm2000, SystemId::kCassiniOld, 0, 0, true, false, "-cas_soldner"},
      {2, 6, SystemId::kGdm2000, SystemId::kWgs84, 0, 0, false, false, "-wgs"},
  };
  for (const Case& c : cases) {
    Choose(IDC_FROM, c.from);
    Choose(IDC_TO, c.to);
    const JobSettings shown = Settings();
    EXPECT_EQ(shown.source, c.source) << c.suffix;
    EXPECT_EQ(shown.target, c.target) << c.suffix;
    EXPECT_EQ(shown.sourceEpsg.code, c.sourceCode) << c.suffix;
    EXPECT_EQ(shown.targetEpsg.code, c.targetCode) << c.suffix;
    EXPECT_EQ(Combo(IDC_NEGERI)->isEnabled(), c.zone) << c.suffix;
    EXPECT_EQ(Combo(IDC_DATUM)->isEnabled(), c.datum) << c.suffix;
    Convert();
    const std::string output = OutputPathFor(input, c.suffix);
    EXPECT_EQ(ResultWithoutTime(), Converted(1, output)) << c.suffix;
    EXPECT_EQ(ReadBytes(output).rfind("P1,", 0), 0u) << c.suffix;
  }
}

// The lists' last entry asks for an EPSG code: a usable one joins both lists and is
// chosen; Cancel, a text that is no code and a code that cannot be used leave the
// choice as it was (the last two say why in the result line).
TEST_F(WindowConvert, TheLastEntryAsksForAnEpsgCode) {
  Open();
  const int ask = Combo(IDC_TO)->count() - 1;
  // Chooses the asking entry of To with `typed` typed into the box (nullopt: Cancel).
  auto askWith = [&](std::optional<std::string> typed) {
    Choose(IDC_TO, Combo(IDC_TO)->count() - 2);  // the asking entry is the last
    int shown = 0;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box || box == WidgetOf(0)) return;
      ++shown;
      EXPECT_EQ(box->windowTitle(), QStringLiteral("EPSG code"));
      for (QPushButton* button : box->findChildren<QPushButton*>()) {
        if (button->text() == (typed ? "OK" : "Cancel")) {
          if (typed) QTest::keyClicks(box->findChild<QLineEdit*>(), QString::fromStdString(*typed));
          QTest::mouseClick(button, Qt::LeftButton);
          return;
        }
      }
    });
    watcher.start();
    QTest::keyClick(Combo(IDC_TO), Qt::Key_Down);
    EXPECT_TRUE(WaitFor([&] { return shown > 0 && !QApplication::activeModalWidget(); }));
    watcher.stop();
    EXPECT_EQ(shown, 1);
  };
  const int before = ask - 1;
  askWith(std::nullopt);
  EXPECT_EQ(Combo(IDC_TO)->currentIndex(), before);
  askWith("utm");
  EXPECT_EQ(Combo(IDC_TO)->currentIndex(), before);
  EXPECT_EQ(ResultWithoutTime(), "\"utm\" is no EPSG code; type its number, for example 3377");
  askWith("EPSG:5703");
  EXPECT_EQ(Combo(IDC_TO)->currentIndex(), before);
  EXPECT_EQ(ResultWithoutTime().rfind("EPSG:5703 (NAVD88 height) is a vertical system", 0), 0u);
  askWith("2154");  // RGF93 v1 / Lambert-93: through PROJ's transformation to WGS 84
  EXPECT_EQ(Combo(IDC_TO)->currentIndex(), ask);
  EXPECT_EQ(Combo(IDC_TO)->currentText().toStdString().rfind("EPSG:2154 ", 0), 0u);
  EXPECT_EQ(Combo(IDC_FROM)->count(), ask + 2);
  EXPECT_EQ(Combo(IDC_FROM)->itemText(ask), Combo(IDC_TO)->itemText(ask));
  EXPECT_EQ(Settings().targetEpsg.code, 2154);
  EXPECT_TRUE(Settings().targetEpsg.grid);
  askWith("3377");  // one of the list: chosen there
  EXPECT_EQ(Combo(IDC_TO)->currentIndex(), kSystemCount);
  EXPECT_EQ(Settings().targetEpsg.code, 3377);
}

// With Z ticked the Z field is the height given to the conversion (which moves the
// old grid position a little, through the datum shift); unticked, every point is
// converted at height 0.
TEST_F(WindowConvert, TheZBoxDecidesTheHeight) {
  std::string outputs[3];
  const char* lines[3] = {"P1,100.3,5.4,9000\n", "P1,100.3,5.4,9000\n", "P1,100.3,5.4,0\n"};
  for (int run = 0; run < 3; ++run) {
    Open();
    Browse(WriteFile("points.csv", lines[run]));
    Choose(IDC_TO, 0);  // Cassini-Soldner(Old)
    if (run > 0) ClickCheckBox(IDC_USE_HEIGHT);
    Convert();
    EXPECT_EQ(Settings().useHeight, run > 0);
    outputs[run] = ReadBytes(dir_ / "points-cas_soldner.csv");
    outputs[run] = outputs[run].substr(0, outputs[run].rfind(','));  // without the Z field
  }
  EXPECT_NE(outputs[1], outputs[0]) << "the height reaches the conversion";
  EXPECT_EQ(outputs[2], outputs[0]) << "unticked is height 0";
}

// When the job cannot write an output, "Result:" shows why, in the error colour, in
// place of the result of an earlier conversion; the list keeps its rows (none for a
// file that could not be previewed) and no file is written.
TEST_F(WindowConvert, FailuresShowInResultInPlaceOfThePath) {
  struct Case {
    const char* name;
    std::function<void(WindowTest&)> spoil;
    std::function<std::string(const std::filesystem::path& dir)> message;
    int rowsKept;
  };
  const Case cases[] = {
      {"missing input", [](WindowTest& t) { t.Browse((t.dir_ / "missing.csv").string()); },
       [](const std::filesystem::path& dir) {
         return "Cannot open input file \"" + (dir / "missing.csv").string() +
                "\": No such file or directory";
       },
       0},
      {"the output's name is taken by a folder",
       [](WindowTest& t) {
         std::filesystem::remove(t.dir_ / "points-cas.csv");
         std::filesystem::create_directory(t.dir_ / "points-cas.csv");
       },
       [](const std::filesystem::path& dir) {
         return "Cannot write output file \"" + (dir / "points-cas.csv").string() +
                "\": Is a directory";
       },
       1},
  };
  for (const Case& c : cases) {
    Open();
    Browse(WriteFile("points.csv", "P1,100.3,5.4,1\n"));
    Convert();
    ASSERT_EQ(ResultWithoutTime(), Converted(1, dir_ / "points-cas.csv")) << c.name;

    c.spoil(*this);
    Convert();
    EXPECT_EQ(Shown(IDC_RESULT), c.message(dir_)) << c.name;
    EXPECT_EQ(TextColor(IDC_RESULT), QColor(192, 0, 0)) << c.name;
    EXPECT_EQ(List().GetItemCount(), c.rowsKept) << c.name;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"points-cas.csv", "points.csv"})) << c.name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
}

// Convert checks every number box first: a text that is not a whole number, or one out
// of its setting's range, is named in red in the result line and takes the focus, and
// nothing is converted, so an earlier output stays as it was. Blanks around a number
// are allowed.
TEST_F(WindowConvert, ConvertRefusesANumberBoxOutOfItsRange) {
  struct Case {
    int box;
    const char* text;
    const char* named;  // how the result line starts
  };
  const Case cases[] = {
      {IDC_X_COLUMN, "abc",
       "X(LONG) column \"abc\" is not a setting: it takes a whole number "
       "from 1 to 2147483647"},
      {IDC_X_COLUMN, "0", "X(LONG) column \"0\""},
      {IDC_ID_COLUMN, "", "ID column \"\""},
      {IDC_Z_COLUMN, "3a", "Z(h) column \"3a\""},
      {IDC_Y_COLUMN, "99999999999", "Y(LAT) column \"99999999999\""},
      {IDC_HEADER, "-5", "Header \"-5\" is not a setting: it takes a whole number from 0 to"},
      {IDC_XY_DECIMALS, "99",
       "XY Decimal \"99\" is not a setting: it takes a whole number "
       "from 0 to 20"},
      {IDC_SEC_DECIMALS, "-1", "Sec Decimal \"-1\""},
  };
  for (const Case& c : cases) {
    Open();
    const std::string input = WriteFile("points.csv", "P1,100.3,5.4,0\n");
    const std::filesystem::path output = dir_ / "points-cas.csv";
    Browse(input);
    Convert();
    const std::string before = ReadBytes(output);
    ASSERT_FALSE(before.empty());

    Type(c.box, c.text);
    Click(IDC_CONVERT);
    QApplication::processEvents();
    EXPECT_FALSE(dialog_->IsConverting()) << c.text;
    EXPECT_TRUE(Shown(IDC_RESULT).starts_with(c.named)) << Shown(IDC_RESULT);
    EXPECT_TRUE(Shown(IDC_RESULT).ends_with(". Nothing was converted")) << Shown(IDC_RESULT);
    EXPECT_EQ(TextColor(IDC_RESULT), QColor(192, 0, 0)) << c.text;
    EXPECT_EQ(FocusedId(), c.box) << c.text;
    EXPECT_EQ(ReadBytes(output), before) << c.text;
  }

  // The same boxes with blanks around good numbers convert.
  Open();
  Browse(WriteFile("points.csv", "P1,100.3,5.4,0\n"));
  Type(IDC_X_COLUMN, " 2 ");
  Type(IDC_XY_DECIMALS, "20");
  Type(IDC_HEADER, "0");
  Convert();
  EXPECT_EQ(ResultWithoutTime(), Converted(1, dir_ / "points-cas.csv"));
}

// The fields of a line, split at every comma.
std::vector<std::string> FieldsOf(std::string_view line) {
  std::vector<std::string> fields;
  for (std::size_t at = 0;; ++at) {
    const std::size_t comma = std::min(line.find(',', at), line.size());
    fields.emplace_back(line.substr(at, comma - at));
    if (comma == line.size()) return fields;
    at = comma;
  }
}

// An input large enough that the command line would convert it in chunks on several
// threads: the window still lists every record, and each row shows the record's
// fields as the file has them and its converted X and Y as the output has them.
TEST_F(WindowConvert, ALargeFileListsEveryRecordWithItsValues) {
  std::string points;
  std::vector<Row> expected;
  for (int i = 0; points.size() < (std::size_t{3} << 20); ++i) {
    if (i % 1000 == 999) points += "# sheet " + std::to_string(i) + "\n";
    char fields[4][16];
    std::snprintf(fields[0], sizeof fields[0], "W%06d", i);
    std::snprintf(fields[1], sizeof fields[1], "100.3%05d", i * 37 % 100000);
    std::snprintf(fields[2], sizeof fields[2], "5.4%05d", i * 53 % 100000);
    std::snprintf(fields[3], sizeof fields[3], "%d.%02d", i % 900, i % 100);
    const std::string extra = i % 5 == 0 ? "pillar " + std::to_string(i) + ",ok" : "";
    expected.push_back({fields[0], fields[1], fields[2], fields[3], extra});
    points += std::string(fields[0]) + "," + fields[1] + "," + fields[2] + "," + fields[3] +
              (extra.empty() ? "" : "," + extra) + "\n";
  }
  Open();
  Browse(WriteFile("large.csv", points));
  Convert();
  const std::filesystem::path output = dir_ / "large-cas.csv";
  ASSERT_TRUE(ResultWithoutTime().ends_with(" records converted to " + output.string()))
      << ResultWithoutTime();
  ASSERT_EQ(Rows(), expected);

  std::vector<std::array<std::string, 2>> converted;  // X and Y of each record line
  const std::string written = ReadBytes(output);
  for (std::size_t at = 0; at < written.size(); at = written.find("\r\n", at) + 2) {
    if (written[at] == '#') continue;
    const std::vector<std::string> fields =
        FieldsOf(std::string_view(written).substr(at, written.find("\r\n", at) - at));
    converted.push_back({fields.at(1), fields.at(2)});
  }
  ASSERT_EQ(converted.size(), expected.size());
  for (std::size_t row = 0; row < converted.size(); ++row) {
    const int r = static_cast<int>(row);
    ASSERT_EQ(List().GetItemText(r, kConvertedXListColumn), converted[row][0]) << "row " << row;
    ASSERT_EQ(List().GetItemText(r, kConvertedYListColumn), converted[row][1]) << "row " << row;
  }
}

// Convert is disabled until a file has been chosen: clicking it does nothing.
TEST_F(WindowConvert, ConvertDoesNothingBeforeAFileIsChosen) {
  Open();
  Choose(IDC_NEGERI, 9);
  Convert();
  EXPECT_EQ(Shown(IDC_RESULT), "");
  EXPECT_EQ(List().GetItemCount(), 0);
}

}  // namespace
