#pragma once
// Angles read from degrees, minutes and seconds, as surveyors write them and as
// AppendDms (job/dms.h) does.

#include <cstddef>
#include <optional>
#include <string_view>

#include "job/decimal_reading.h"

// The angle in decimal degrees of a text of degrees, minutes and seconds, or nothing
// when the text is not one. White space may stand around the whole text. Forms:
//   101°30'15.25"  marked: the degree sign as the byte B0, as UTF-8 (C2 B0) or the
//                  letter d or D; minutes ' or ′ (UTF-8 E2 80 B2); seconds ", "" (a
//                  quoted field's pair as FieldValue leaves it), '' or ″ (E2 80 B3);
//                  blanks may follow each mark; every piece given carries its mark
//   101:30:15.25   colons, nothing else between the pieces
//   101 30 15.25   blanks or tabs between the pieces
// Degrees alone (101°, 101.5) or degrees and minutes (101°30', 101:30) are angles too.
// A piece is digits with an optional fraction (no sign, no exponent); only the last
// piece given may have a fraction; minutes and seconds are below 60; the degrees are
// any finite number. One hemisphere letter N, S, E or W (either case) may stand before
// or after the angle, blanks between; S and W make it negative. Without a letter a
// leading "-" makes it negative ("-0°30'" is -0.5); a sign with a letter is malformed.
std::optional<double> ReadDmsAngle(std::string_view text);

// ReadAngleIfAny past a decimal reading that did not take the whole text: `number` as
// ReadDecimalNumberIfAny read it, ending at `numberEnd`.
std::optional<double> ReadAngleAfterNumber(std::string_view text, std::optional<double> number,
                                           std::size_t numberEnd);

// The angle of a latitude or longitude field: the number ReadDecimalNumberIfAny reads,
// at the cost of that one call, unless there is none or what follows it belongs to
// degrees, minutes and seconds (a mark, a colon, a hemisphere letter, or blanks and a
// further piece); then the angle ReadDmsAngle reads, or nothing. So "3.5 m" reads as
// 3.5 as ever, while "3.5S" is -3.5 and "101:75" (75 minutes) is no number.
inline std::optional<double> ReadAngleIfAny(std::string_view text) {
  std::size_t numberEnd = 0;
  const std::optional<double> number = ReadDecimalNumberIfAny(text, numberEnd);
  if (number && numberEnd == text.size()) return number;
  return ReadAngleAfterNumber(text, number, numberEnd);
}

// An X or Y field: an angle as above for a latitude/longitude source (`angle`), a
// decimal number for a grid.
inline std::optional<double> ReadCoordinateIfAny(std::string_view text, bool angle) {
  return angle ? ReadAngleIfAny(text) : ReadDecimalNumberIfAny(text);
}
