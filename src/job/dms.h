#pragma once
// Angles in decimal degrees written as degrees, minutes and seconds.

#include <string>
#include <string_view>

// The seconds are rounded to this many decimals before they are written.
inline constexpr int kSecondsDecimals = 7;

// The three texts of an angle: degrees with a leading "-" for a negative angle,
// minutes as two digits, seconds with kSecondsDecimals decimals ("00" after a carry and for the
// angles 0, 90, 180 and 270 degrees, which are written without minutes or seconds).
struct DegreesMinutesSeconds {
  std::string degrees;
  std::string minutes;
  std::string seconds;
};

DegreesMinutesSeconds SplitDegreesMinutesSeconds(double angle);

// The degree sign as one byte (Latin-1 and the ANSI code pages) and in UTF-8.
inline constexpr std::string_view kLatin1DegreeSign = "\xB0";
inline constexpr std::string_view kUtf8DegreeSign = "\xC2\xB0";

// Appends the angle as degrees, the degree sign (`degreeSign`), minutes, "'", seconds
// with `secondsDecimals` places (as AppendDecimal writes them; places beyond
// kSecondsDecimals are zeros) and a double quote.
// Seconds that reach 60 when rounded to that many places carry into the minutes and
// degrees, so that no text shows 60 seconds or 60 minutes.
void AppendDms(std::string& out, double angle, int secondsDecimals,
               std::string_view degreeSign = kLatin1DegreeSign);

// FormatDms with the seconds' decimals of the job settings.
std::string FormatDms(double angle);
std::string FormatDms(double angle, int secondsDecimals);

inline constexpr char kDegreeSign = '\xB0';
