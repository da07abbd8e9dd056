#pragma once
// Angles in decimal degrees written as degrees, minutes and seconds.

#include <cstddef>
#include <string>
#include <string_view>

namespace tanjova {

// The seconds are rounded to this many decimals before they are written.
inline constexpr int kSecondsDecimals = 7;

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

// Room for the text of AppendDms of any finite angle with up to 20 decimals.
inline constexpr std::size_t kDmsTextRoom = 384;

// The text of AppendDms written at `at`, which has kDmsTextRoom bytes of room; returns
// the end of the text. The usual angle (0.5 to 360 degrees either way) is written from
// its seconds rounded once as an integer, with the carries done on integers.
char* WriteDms(char* at, double angle, int secondsDecimals,
               std::string_view degreeSign = kLatin1DegreeSign);

}  // namespace tanjova
