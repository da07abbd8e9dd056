// Choosing the input file, the preview of its first records, Refresh, and how the
// window reads its number boxes and check boxes.

#include "window_support.h"

namespace {

using WindowFile = WindowTest;

// A point file with a header line, a comment, a line that starts with a blank and
// "#", short and empty lines, blanks around commas, extra fields and a Latin-1 byte.
const std::string kPoints =
    "Name,X,Y,Z,Note\n"
    "# surveyed 2009\n"
    "P1,101.1,3.1,10\r\n"
    "  #P2,101.2,3.2,20\n"
    "P3,101.3,3.3\n"
    "\n"
    "P4, 101.4 ,\t3.4,40,a,b\n"
    "P5,101.5,3.5,50,5\xB0 slope\n"
    "P6,101.6,3.6,60\n"
    "P7,101.7,3.7,70\n";

// Browse: the chosen path becomes the input of the window's settings and shows in the
// File Input box, the file is previewed and Convert is enabled; paths travel in the
// file-name encoding.
TEST_F(WindowFile, BrowseTakesThePathPreviewsTheFileAndEnablesConvert) {
  for (const char* name : {"points.csv", "T\xC3\xA9l\xC3\xA9k Bahang \xE2\x80\x93 1.csv"}) {
    Open();
    const std::string path = WriteFile(name, kPoints);
    EXPECT_EQ(Browse(path), 1);
    EXPECT_EQ(Settings().inputPath, path);
    EXPECT_EQ(Edit(IDC_FILE_INPUT)->text(), QString::fromUtf8(path.c_str())) << name;
    EXPECT_TRUE(Button(IDC_CONVERT)->isEnabled());
    EXPECT_EQ(List().GetItemCount(), 5) << name;
    EXPECT_EQ(Shown(IDC_RESULT), "") << "a preview reports nothing";
  }
}

// Files given as the program's arguments (as a file manager gives them) are taken as
// files chosen are, the first previewed; a file that cannot be read leaves the list
// empty with Convert on.
TEST_F(WindowFile, TheFilesGivenAtStartAreTakenAndTheFirstPreviewed) {
  const std::string path = WriteFile("points.csv", kPoints);
  const std::string other = WriteFile("other.csv", "Q1,100.0,2.0,0\n");
  Open({path, other});
  EXPECT_EQ(Settings().inputPath, path);
  EXPECT_EQ(Shown(IDC_FILE_INPUT), path + " (+1 more)");
  EXPECT_TRUE(Button(IDC_CONVERT)->isEnabled());
  EXPECT_EQ(List().GetItemCount(), 5);

  const std::string missing = (std::filesystem::path(path).parent_path() / "missing.csv").string();
  Open({missing});
  EXPECT_EQ(Settings().inputPath, missing);
  EXPECT_TRUE(Button(IDC_CONVERT)->isEnabled());
  EXPECT_EQ(List().GetItemCount(), 0);

  Open();
  EXPECT_EQ(Settings().inputPath, "");
  EXPECT_FALSE(Button(IDC_CONVERT)->isEnabled());
}

// A cancelled Browse changes nothing: not the path, the list or Convert, whether
// or not a file was chosen before.
TEST_F(WindowFile, CancellingBrowseChangesNothing) {
  Open();
  EXPECT_EQ(Browse(std::nullopt), 1);
  EXPECT_EQ(Settings().inputPath, "");
  EXPECT_EQ(Shown(IDC_FILE_INPUT), "");
  EXPECT_FALSE(Button(IDC_CONVERT)->isEnabled());
  EXPECT_EQ(List().GetItemCount(), 0);

  const std::string path = WriteFile("points.csv", kPoints);
  Browse(path);
  const std::vector<Row> before = Rows();
  ASSERT_EQ(before.size(), 5u);
  std::filesystem::remove(path);  // a preview now would empty the list
  EXPECT_EQ(Browse(std::nullopt), 1);
  EXPECT_EQ(Settings().inputPath, path);
  EXPECT_EQ(Shown(IDC_FILE_INPUT), path);
  EXPECT_TRUE(Button(IDC_CONVERT)->isEnabled());
  EXPECT_EQ(Rows(), before);
}

// A chosen file that cannot be read still enables Convert; the empty preview says why
// in red, in the very words Convert then uses. A file that can be read again clears it.
TEST_F(WindowFile, AnEmptyPreviewSaysWhyAsConvertWould) {
  const std::string missing = (dir_ / "missing.csv").string();
  const std::string utf16 = WriteFile("utf16.csv", std::string("\xFF\xFEP\0,\0001\0\n\0", 10));
  for (const std::string& path : {missing, utf16}) {
    Open();
    Browse(path);
    EXPECT_TRUE(Button(IDC_CONVERT)->isEnabled());
    EXPECT_EQ(Shown(IDC_FILE_INPUT), path);
    EXPECT_EQ(List().GetItemCount(), 0);
    const std::string reason = Shown(IDC_RESULT);
    EXPECT_NE(reason, "") << path;
    EXPECT_EQ(TextColor(IDC_RESULT), QColor(192, 0, 0)) << path;
    Convert();
    EXPECT_EQ(Shown(IDC_RESULT), reason) << path;
  }
  Browse(WriteFile("points.csv", kPoints));
  EXPECT_EQ(Shown(IDC_RESULT), "");
  EXPECT_EQ(List().GetItemCount(), 5);
}

// The preview lists at most five records; comments and lines of fewer than four
// fields do not use up a row. The header count and the column numbers shown when
// Refresh is pressed choose the rows and the first four cells; "Fields" always
// holds the fifth field onwards.
TEST_F(WindowFile, RefreshPreviewsFiveRecordsWithTheOptionsShown) {
  struct Case {
    const char* header;
    const char* xColumn;
    const char* zColumn;
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {"0",
       "2",
       "4",
       {{"Name", "X", "Y", "Z", "Note"},
        {"P1", "101.1", "3.1", "10", ""},
        {"#P2", "101.2", "3.2", "20", ""},
        {"P4", "101.4 ", "3.4", "40", "a,b"},
        {"P5", "101.5", "3.5", "50", "5\xB0 slope"}}},
      {"1",
       "2",
       "4",
       {{"P1", "101.1", "3.1", "10", ""},
        {"#P2", "101.2", "3.2", "20", ""},
        {"P4", "101.4 ", "3.4", "40", "a,b"},
        {"P5", "101.5", "3.5", "50", "5\xB0 slope"},
        {"P6", "101.6", "3.6", "60", ""}}},
      {"3",
       "5",
       "5",
       {{"#P2", "", "3.2", "", ""},
        {"P4", "a", "3.4", "a", "a,b"},
        {"P5", "5\xB0 slope", "3.5", "5\xB0 slope", "5\xB0 slope"},
        {"P6", "", "3.6", "", ""},
        {"P7", "", "3.7", "", ""}}},
      {"10", "2", "4", {}},
  };
  Open();
  Browse(WriteFile("points.csv", kPoints));
  for (const Case& c : cases) {
    Type(IDC_HEADER, c.header);
    Type(IDC_X_COLUMN, c.xColumn);
    Type(IDC_Z_COLUMN, c.zColumn);
    Click(IDC_REFRESH);
    EXPECT_EQ(Rows(), c.rows) << "header " << c.header << ", X column " << c.xColumn;
  }
}

// Rows reach the view as Latin-1 text (one byte, one character), or as UTF-8 when
// the file starts with a byte-order mark or is valid UTF-8 with a multi-byte
// character; the mark itself is not part of the first identifier.
TEST_F(WindowFile, TheListShowsTheFileAsLatin1OrUtf8) {
  Open();
  Browse(WriteFile("points.csv", kPoints));
  QApplication::processEvents();
  ASSERT_EQ(ListView()->model()->rowCount(), 5);
  EXPECT_EQ(ViewCell(4, 0), "P5");
  EXPECT_EQ(ViewCell(4, kFieldsListColumn), "5\u00B0 slope");
  EXPECT_EQ(ViewCell(3, 1), "101.4 ");

  struct Case {
    const char* name;
    const char* bytes;
    const char* firstId;  // as shown, UTF-8
    const char* fields;
  };
  const Case cases[] = {
      {"UTF-8", "Caf\xC3\xA9,101.1,3.1,1,5\xC2\xB0 slope\n", "Caf\u00E9", "5\u00B0 slope"},
      {"UTF-8 with a mark, ASCII only", "\xEF\xBB\xBFP1,101.1,3.1,1,x\n", "P1", "x"},
      {"not valid UTF-8", "Caf\xC3\xA9,101.1,3.1,1,5\xB0 slope\n", "Caf\u00C3\u00A9",
       "5\u00B0 slope"},
      {"ASCII", "P1,101.1,3.1,1,x\n", "P1", "x"},
  };
  for (const Case& c : cases) {
    Browse(WriteFile("encoded.csv", c.bytes));
    QApplication::processEvents();
    EXPECT_EQ(ViewCell(0, kIdListColumn), c.firstId) << c.name;
    EXPECT_EQ(ViewCell(0, kFieldsListColumn), c.fields) << c.name;
  }
}

// Refresh before any file has been chosen empties the list and says nothing.
TEST_F(WindowFile, RefreshWithoutAFileShowsNothing) {
  Open();
  Click(IDC_REFRESH);
  EXPECT_EQ(List().GetItemCount(), 0);
  EXPECT_EQ(Shown(IDC_RESULT), "");
  EXPECT_EQ(Settings().inputPath, "");
}

// Each number box is read into its own field of the settings a preview or Convert
// takes: leading blanks skipped, one sign, the leading digits; no digits give 0. The box
// keeps its text, and a preview with the value read lists what it can.
TEST_F(WindowFile, NumberBoxesAreReadAsLeadingIntegers) {
  struct Box {
    int id;
    int (*field)(const JobSettings&);
    const char* shown;  // the default text
  };
  const Box boxes[] = {
      {IDC_ID_COLUMN, [](const JobSettings& s) { return s.columns.id; }, "1"},
      {IDC_X_COLUMN, [](const JobSettings& s) { return s.columns.x; }, "2"},
      {IDC_Y_COLUMN, [](const JobSettings& s) { return s.columns.y; }, "3"},
      {IDC_Z_COLUMN, [](const JobSettings& s) { return s.columns.z; }, "4"},
      {IDC_SEC_DECIMALS, [](const JobSettings& s) { return s.secondsDecimals; }, "4"},
      {IDC_XY_DECIMALS, [](const JobSettings& s) { return s.xyDecimals; }, "7"},
      {IDC_HEADER, [](const JobSettings& s) { return s.headerLines; }, "0"},
  };
  const std::pair<const char*, int> texts[] = {
      {" 3", 3}, {"3a", 3}, {"+3", 3}, {"", 0}, {"abc", 0}, {"-2", -2}, {"  12 5", 12},
  };
  Open();
  for (const Box& box : boxes) {
    for (const auto& [text, value] : texts) {
      Type(box.id, text);
      Click(IDC_REFRESH);
      const JobSettings settings = Settings();
      EXPECT_EQ(box.field(settings), value) << box.id << " \"" << text << "\"";
      EXPECT_EQ(Shown(box.id), text) << box.id;
      // The other boxes still read as their defaults.
      for (const Box& other : boxes) {
        if (other.id != box.id) {
          EXPECT_EQ(other.field(settings), std::stoi(other.shown)) << other.id;
        }
      }
    }
    Type(box.id, box.shown);
  }
}

// Each check box is read into its own field of the settings.
TEST_F(WindowFile, CheckBoxesAreReadWithTheNumbers) {
  struct Step {
    int click;
    // Read after the click.
    bool useHeight, dmsOutput, writeHeader, dropComments, writePrj;
  };
  const Step steps[] = {
      {IDC_USE_HEIGHT, true, false, false, false, false},
      {IDC_DMS, true, true, false, false, false},
      {IDC_COLUMN_NAMES, true, true, true, false, false},
      {IDC_USE_HEIGHT, false, true, true, false, false},
      {IDC_DROP_COMMENTS, false, true, true, true, false},
      {IDC_WRITE_PRJ, false, true, true, true, true},
      {IDC_DMS, false, false, true, true, true},
      {IDC_COLUMN_NAMES, false, false, false, true, true},
      {IDC_DROP_COMMENTS, false, false, false, false, true},
      {IDC_WRITE_PRJ, false, false, false, false, false},
  };
  Open();
  for (const Step& step : steps) {
    ClickCheckBox(step.click);
    const JobSettings settings = Settings();
    EXPECT_EQ(settings.useHeight, step.useHeight) << step.click;
    EXPECT_EQ(settings.dmsOutput, step.dmsOutput) << step.click;
    EXPECT_EQ(settings.writeHeader, step.writeHeader) << step.click;
    EXPECT_EQ(settings.dropComments, step.dropComments) << step.click;
    EXPECT_EQ(settings.writePrj, step.writePrj) << step.click;
  }
}

}  // namespace
