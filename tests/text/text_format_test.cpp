#include "text/text_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "text/decimal_reading.h"
#include "text/fixed_text.h"

using namespace tanjova;

namespace {

TEST(FormatText, FormatsTextsIntegersAndFixedNumbers) {
  EXPECT_EQ(FormatText("%s%s.%s", {"/d/pts", "-wgs", std::string("csv")}), "/d/pts-wgs.csv");
  EXPECT_EQ(FormatText("%s,%.7f,%.7f,%s\n", {"P1", 101.5, -3.25, "abc"}),
            "P1,101.5000000,-3.2500000,abc\n");
  EXPECT_EQ(FormatText("%d%%|%f|%.0f", {-42, 1.5, 2.5}), "-42%|1.500000|2");
  EXPECT_EQ(FormatText("no conversions", {}), "no conversions");
}

TEST(FormatText, RefusesMismatchedArguments) {
  EXPECT_THROW(FormatText("%d", {1.5}), std::invalid_argument);
  EXPECT_THROW(FormatText("%s %s", {"a"}), std::invalid_argument);
  EXPECT_THROW(FormatText("%s", {"a", "b"}), std::invalid_argument);
  EXPECT_THROW(FormatText("%x", {1}), std::invalid_argument);
  EXPECT_THROW(FormatText("50%", {}), std::invalid_argument);
}

// Compiles de_DE.UTF-8 from the installed locale sources into a folder of its own
// and points the C library at it; true when that locale can then be selected.
bool CompileGermanLocale() {
  char folder[] = "/tmp/tanjova-locale-XXXXXX";
  if (mkdtemp(folder) == nullptr) return false;
  const std::string command =
      std::string("localedef -i de_DE -f UTF-8 ") + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  setenv("LOCPATH", folder, 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

// Reading, fixed-point printing and formatting all keep the point as the decimal
// separator whatever the process locale says.
TEST(TextFormat, IgnoresTheProcessLocale) {
  const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
  bool chosen = false;
  for (const char* name : commaLocales) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      chosen = true;
      break;
    }
  }
  if (!chosen) chosen = CompileGermanLocale();
  if (!chosen) GTEST_SKIP() << "no locale with a decimal comma is installed or can be compiled";
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  EXPECT_EQ(ReadDecimalNumber("101.25"), 101.25);
  EXPECT_EQ(ReadDecimalNumber("101,25"), 0.0);  // no number: a comma never ends a number
  std::string decimal;
  AppendDecimal(decimal, 101.25, 3);
  EXPECT_EQ(decimal, "101.250");
  EXPECT_EQ(FormatText("%.2f|%d", {1.5, 1234567}), "1.50|1234567");
  std::setlocale(LC_ALL, "C");
}

}  // namespace
