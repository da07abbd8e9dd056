// The point box: one point typed in, converted at once with the settings shown, to the
// very numbers the command line writes for that point in a file; Copy.

#include "window_support.h"

#include <QClipboard>

namespace {

using WindowPoint = WindowTest;

// The command line's output line for the record "P,X,Y,Z" without "P," and the line end.
std::string CommandLineValues(const std::filesystem::path& dir, const std::string& arguments,
                              const std::string& x, const std::string& y, const std::string& z) {
  const std::filesystem::path input = dir / "point.csv";
  std::ofstream(input, std::ios::binary) << "P," << x << "," << y << "," << z << "\n";
  std::string line = CommandLineOutput(arguments + " -o - '" + input.string() + "'");
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  // The degree sign is written in the input's encoding, Latin-1 here; shown as UTF-8.
  return line.starts_with("P,") ? QString::fromLatin1(line.substr(2)).toStdString()
                                : "(no line: " + line + ")";
}

// Each From, To, zone and option of the window, typed as decimal degrees, degrees,
// minutes and seconds or grid values, gives the command line's numbers.
TEST_F(WindowPoint, ATypedPointConvertsToTheCommandLinesNumbers) {
  struct Case {
    int from, to, zone;
    bool dms, height;
    const char *x, *y, *z;
    const char* arguments;
  };
  const Case cases[] = {
      {6, 1, 8, false, false, "100.3", "5.4", "12.5", ""},
      {6, 1, 9, false, false, "100 18 7.5", "5d24'0.25\"N", "", "-n Perak"},
      {6, 2, 8, true, false, "100:18:07.5", "5.4", "3", "-t GDM2000 --dms"},
      {5, 6, 8, true, false, "509935.532", "323996.278", "169.841",
       "-f 'RSO Geocentric for Peninsular' -t WGS84 --dms"},
      {3, 0, 0, false, true, "103.5", "1.6", "50", "-f MRT48 -t 'Cassini-Soldner(Old)' -n Johor -z"},
      {1, 4, 3, false, false, "-12000.5", "30500.25", "1", "-f 'Cassini-Soldner Geocentric' "
                                                            "-t 'MRSO(Old)' -n 'N.Sembilan and Melaka'"},
  };
  for (const Case& c : cases) {
    Open();
    Choose(IDC_FROM, c.from);
    Choose(IDC_TO, c.to);
    if (Combo(IDC_NEGERI)->isEnabled()) Choose(IDC_NEGERI, c.zone);
    if (c.dms) ClickCheckBox(IDC_DMS);
    if (c.height) ClickCheckBox(IDC_USE_HEIGHT);
    Type(IDC_POINT_X, c.x);
    Type(IDC_POINT_Y, c.y);
    Type(IDC_POINT_Z, c.z);
    const std::string expected = CommandLineValues(dir_, c.arguments, c.x, c.y, c.z);
    EXPECT_EQ(Shown(IDC_POINT_RESULT), expected) << c.arguments << " " << c.x;
    EXPECT_NE(TextColor(IDC_POINT_RESULT), QColor(192, 0, 0)) << c.x;
    EXPECT_TRUE(Button(IDC_COPY_POINT)->isEnabled());
    Click(IDC_COPY_POINT);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected);
  }
}

// The point follows the settings as they change, without a file or Convert.
TEST_F(WindowPoint, ThePointFollowsTheSettings) {
  Open();
  Type(IDC_POINT_X, "100.3");
  Type(IDC_POINT_Y, "5.4");
  const std::string cassini = Shown(IDC_POINT_RESULT);
  Choose(IDC_TO, 2);  // GDM2000
  QApplication::processEvents();
  EXPECT_EQ(Shown(IDC_POINT_RESULT), CommandLineValues(dir_, "-t GDM2000", "100.3", "5.4", ""));
  Type(IDC_XY_DECIMALS, "2");
  Choose(IDC_TO, 1);
  EXPECT_EQ(Shown(IDC_POINT_RESULT),
            CommandLineValues(dir_, "--xy-decimals 2", "100.3", "5.4", ""));
  EXPECT_NE(Shown(IDC_POINT_RESULT), cassini);
}

// What the job would warn of follows the values in the warning colour; a point that
// cannot be read as one record says so in red, with nothing to copy; empty boxes
// show nothing.
TEST_F(WindowPoint, SuspectAndUnreadablePointsSaySo) {
  Open();
  Type(IDC_POINT_X, "abc");
  Type(IDC_POINT_Y, "5.4");
  EXPECT_NE(Shown(IDC_POINT_RESULT).find("no number in X or Y"), std::string::npos)
      << Shown(IDC_POINT_RESULT);
  EXPECT_EQ(TextColor(IDC_POINT_RESULT), QColor(176, 96, 0));

  Type(IDC_POINT_X, "120.5");  // far outside Pulau Pinang
  EXPECT_NE(Shown(IDC_POINT_RESULT).find("outside"), std::string::npos) << Shown(IDC_POINT_RESULT);
  EXPECT_EQ(TextColor(IDC_POINT_RESULT), QColor(176, 96, 0));

  Type(IDC_POINT_X, "100,3");
  EXPECT_EQ(TextColor(IDC_POINT_RESULT), QColor(192, 0, 0));
  EXPECT_FALSE(Button(IDC_COPY_POINT)->isEnabled());

  Type(IDC_POINT_X, "");
  Type(IDC_POINT_Y, "");
  EXPECT_EQ(Shown(IDC_POINT_RESULT), "");
  EXPECT_FALSE(Button(IDC_COPY_POINT)->isEnabled());
}

}  // namespace
