#include "text/dms.h"

#include <gtest/gtest.h>

#include <string>

#include "job/job_settings.h"

using namespace tanjova;

namespace {

// The expected texts are written with "o" for the degree sign (byte 0xB0).
std::string Expected(std::string text) {
  for (char& c : text) {
    if (c == 'o') c = kDegreeSign;
  }
  return text;
}

struct DmsCase {
  double angle;
  int secondsDecimals;
  const char* text;
};

TEST(FormatDms, WritesDegreesMinutesAndSeconds) {
  const DmsCase cases[] = {
      {101.6992, 4, "101o41'57.1200\""},
      {3.1375343, 4, "3o08'15.1235\""},
      {-2.5, 4, "-2o30'0.0000\""},
      {90.0, 4, "90o00'0.0000\""},
      {-90.0, 4, "-90o00'0.0000\""},
      {180.0, 4, "180o00'0.0000\""},
      {-270.0, 4, "-270o00'0.0000\""},
      {0.0, 4, "0o00'0.0000\""},
      {-1e-20, 4, "0o00'0.0000\""},
      {-0.00001, 4, "-0o00'0.0360\""},
      {5.3 / 3600.0, 4, "0o00'5.3000\""},
      // Seconds of 59.99999995 and more carry on their 7-decimal text.
      {2.3, 4, "2o18'0.0000\""},
      {2.3, 0, "2o18'0\""},
      // A 16-decimal text of 360 is 0.
      {359.99999999999999, 4, "0o00'0.0000\""},
      // With 0 decimals the seconds are rounded as "%.0f", and 60 carries.
      {3.1375343, 0, "3o08'15\""},
      {3.0 + 15.6 / 3600.0, 0, "3o00'16\""},
      {5.0 + 59.97 / 3600.0, 0, "5o01'0\""},
      // Seconds that reach 60 only when rounded to fewer places carry too.
      {5.0 + 59.97 / 3600.0, 1, "5o01'0.0\""},
      {5.0 + 59.97 / 3600.0, 4, "5o00'59.9700\""},
      {-(5.0 + 59.97 / 3600.0), 1, "-5o01'0.0\""},
      {5.0 + 59.99999 / 3600.0, 4, "5o01'0.0000\""},
      {5.0 + 59.99999 / 3600.0, 5, "5o00'59.99999\""},
      {59.0 / 60.0 + 59.96 / 3600.0, 1, "1o00'0.0\""},
      {359.0 + 59.0 / 60.0 + 59.96 / 3600.0, 1, "0o00'0.0\""},
      {-(100.0 + 59.0 / 60.0 + 59.96 / 3600.0), 1, "-101o00'0.0\""},
      // The seconds carry 7 decimals: further places are zeros, also where the binary
      // value of the rounded seconds has other digits there (1.60036240000000007377).
      {100.0 + 1.6003624 / 3600.0, 20, "100o00'1.60036240000000000000\""},
      {-2.5, 12, "-2o30'0.000000000000\""},
      {90.0, 8, "90o00'0.00000000\""},
      {3.1375343, 16, "3o08'15.1234800000000000\""},
      {3.1375343, 25, "3o08'15.1234800000000000\""},
      // Far outside the range of angles: no overflow.
      {1e20, 4, "100000000000000000000o00'0.0000\""},
  };
  for (const DmsCase& c : cases) {
    EXPECT_EQ(FormatDms(c.angle, c.secondsDecimals), Expected(c.text))
        << c.angle << " with " << c.secondsDecimals;
  }
}

TEST(FormatDms, TakesTheSecondsDecimalsFromTheJobSettings) {
  const int saved = g_settings.secondsDecimals;
  g_settings.secondsDecimals = 2;
  EXPECT_EQ(FormatDms(101.6992), Expected("101o41'57.12\""));
  g_settings.secondsDecimals = saved;
}

TEST(SplitDegreesMinutesSeconds, GivesTheThreeTexts) {
  struct Case {
    double angle;
    const char* degrees;
    const char* minutes;
    const char* seconds;
  };
  const Case cases[] = {
      {101.6992, "101", "41", "57.1200000"},
      {-3.1375343, "-3", "08", "15.1234800"},
      {2.3, "2", "18", "00"},
      {-90.0, "-90", "00", "00"},
      {0.0, "0", "00", "00"},
      {360.0, "0", "00", "00"},
      {-0.00001, "-0", "00", "0.0360000"},
      {359.0 + 59.0 / 60.0 + 59.999999999 / 3600.0, "0", "00", "00"},
  };
  for (const Case& c : cases) {
    const DegreesMinutesSeconds parts = SplitDegreesMinutesSeconds(c.angle);
    EXPECT_EQ(parts.degrees, c.degrees) << c.angle;
    EXPECT_EQ(parts.minutes, c.minutes) << c.angle;
    EXPECT_EQ(parts.seconds, c.seconds) << c.angle;
  }
}

}  // namespace
