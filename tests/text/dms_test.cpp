#include "text/dms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace tanjova;

namespace {

// The expected texts are written with "o" for the degree sign (byte 0xB0).
std::string Expected(std::string text) {
  for (char& c : text) {
    if (c == 'o') c = kLatin1DegreeSign[0];
  }
  return text;
}

// The angle as AppendDms writes it into an empty text.
std::string Dms(double angle, int secondsDecimals) {
  std::string text;
  AppendDms(text, angle, secondsDecimals);
  return text;
}

// The angle as WriteDms writes it.
std::string WrittenDms(double angle, int secondsDecimals,
                       std::string_view degreeSign = kLatin1DegreeSign) {
  char text[kDmsTextRoom];
  return std::string(text, WriteDms(text, angle, secondsDecimals, degreeSign));
}

struct DmsCase {
  double angle;
  int secondsDecimals;
  const char* text;
};

TEST(AppendDms, WritesDegreesMinutesAndSeconds) {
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
      // With the seconds' own 7 decimals: degrees signed, minutes of two digits, and the
      // carries of the whole angle.
      {101.6992, 7, "101o41'57.1200000\""},
      {-3.1375343, 7, "-3o08'15.1234800\""},
      {2.3, 7, "2o18'0.0000000\""},
      {360.0, 4, "0o00'0.0000\""},
      {-0.00001, 7, "-0o00'0.0360000\""},
      {359.0 + 59.0 / 60.0 + 59.999999999 / 3600.0, 7, "0o00'0.0000000\""},
  };
  for (const DmsCase& c : cases) {
    EXPECT_EQ(Dms(c.angle, c.secondsDecimals), Expected(c.text))
        << c.angle << " with " << c.secondsDecimals;
    EXPECT_EQ(WrittenDms(c.angle, c.secondsDecimals), Expected(c.text))
        << c.angle << " with " << c.secondsDecimals;
  }
}

// WriteDms rounds the usual angles' seconds once, as an integer; it writes what
// AppendDms writes for every angle and count of places: angles everywhere, whole
// degrees and minutes with seconds just below and above each carry, seconds whose
// 7-decimal text lies halfway between two texts of fewer places, and seconds halfway
// between two 7-decimal texts.
TEST(WriteDms, WritesWhatAppendDmsWrites) {
  std::vector<double> angles;
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> anywhere(-400.0, 400.0);
  for (int i = 0; i < 20000; ++i) angles.push_back(anywhere(random));
  // Degrees of nine decimals, as point files give them: seconds that are multiples of
  // 3.6 * 10^-6, whose 7-decimal texts lie halfway between two 4-decimal ones for one
  // angle in 250, with the nearest double on either side.
  for (int i = 0; i < 20000; ++i) angles.push_back(std::round(anywhere(random) * 1e9) / 1e9);
  std::uniform_int_distribution<int> degree(0, 359), minute(0, 59);
  for (int i = 0; i < 3000; ++i) {
    const double whole = degree(random) + minute(random) / 60.0;
    for (double seconds :
         {59.99999995, 59.9999999, 59.99999994999, 59.95, 59.5, 0.0, 0.05, 12.34565, 12.345, 30.5,
          7.25, 59.999995, 12.34567885, 0.00000005, 59.99999985, 33.00000015, 0.125, 41.46505,
          8.0625}) {
      const double angle = whole + seconds / 3600.0;
      angles.push_back(angle);
      angles.push_back(-angle);
      angles.push_back(std::nextafter(angle, 0.0));
      angles.push_back(std::nextafter(angle, 400.0));
    }
  }
  for (double edge : {0.0, -0.0, 0.4999999, 0.5, -0.5, 90.0, -180.0, 270.0, 359.9999999999,
                      360.0, -360.0, 1e20, std::nan(""), double{INFINITY}, -double{INFINITY}}) {
    angles.push_back(edge);
  }
  for (double angle : angles) {
    for (int places = -1; places <= 22; ++places) {
      ASSERT_EQ(WrittenDms(angle, places), Dms(angle, places))
          << std::hexfloat << angle << " with " << places;
    }
  }
  std::string utf8;
  AppendDms(utf8, 101.6992, 4, kUtf8DegreeSign);
  EXPECT_EQ(WrittenDms(101.6992, 4, kUtf8DegreeSign), utf8);
}

}  // namespace
