#pragma once
// Angles read from degrees, minutes and seconds, as surveyors write them and as
// AppendDms (text/dms.h) does.

#include <optional>
#include <string_view>

#include "text/decimal_reading.h"

namespace tanjova {

// The axis an angle is read for: it decides which hemisphere letters it takes.
enum class AngleAxis {
  kEither,     // N, S, E or W
  kLongitude,  // E or W
  kLatitude,   // N or S
};

// The angle in decimal degrees of a text of degrees, minutes and seconds, or nothing
// when the text is not one. White space may stand around the whole text. Forms:
//   101°30'15.25"  marked: the degree sign as the byte B0, as UTF-8 (C2 B0) or the
//                  letter d or D; minutes ' or ′ (UTF-8 E2 80 B2); seconds ", "" (a
//                  quoted field's pair as FieldValue leaves it), '' or ″ (E2 80 B3);
//                  blanks may follow each mark; every piece given but the last
//                  carries its mark (101d30'15, 101d30)
//   101:30:15.25   colons, nothing else between the pieces
//   101 30 15.25   blanks or tabs between the pieces
// Degrees alone (101°, 101.5) or degrees and minutes (101°30', 101:30) are angles too.
// A piece is digits with an optional fraction (no sign, no exponent); only the last
// piece given may have a fraction; minutes and seconds are below 60 as written (a
// fraction that rounds them to 60.0 carries); the degrees are any finite number. One
// hemisphere letter of the axis (N or S, E or W; either case) may stand before or after
// the angle, blanks between; S and W make it negative. Without a letter a leading "-"
// makes it negative ("-0°30'" is -0.5); a "+" may go with a letter, a "-" may not.
std::optional<double> ReadDmsAngle(std::string_view text, AngleAxis axis = AngleAxis::kEither);

// The angle of a latitude or longitude field: the number ReadDecimalNumberIfAny reads,
// as fast as it reads it, unless there is none or what follows it belongs to degrees,
// minutes and seconds (a mark, a colon, a hemisphere letter, or blanks and a further
// piece); then the angle ReadDmsAngle reads, or nothing. Other text after the number
// is passed over when it holds no digit. So "3.5 m" reads as 3.5 as ever, while "3.5S"
// is -3.5, and "101:75" (75 minutes) and "101-30-15" are no number.
std::optional<double> ReadAngleIfAny(std::string_view text);

// ReadAngleIfAny for one axis: a hemisphere letter of the other axis is no number.
std::optional<double> ReadLongitudeIfAny(std::string_view text);
std::optional<double> ReadLatitudeIfAny(std::string_view text);

// The reader of the X (longitude, easting) or Y (latitude, northing) field:
// ReadLongitudeIfAny or ReadLatitudeIfAny for a latitude/longitude source (`angles`),
// ReadDecimalNumberIfAny for a grid.
using CoordinateReader = std::optional<double> (*)(std::string_view);
inline CoordinateReader XReaderFor(bool angles) {
  return angles ? &ReadLongitudeIfAny : &ReadDecimalNumberIfAny;
}
inline CoordinateReader YReaderFor(bool angles) {
  return angles ? &ReadLatitudeIfAny : &ReadDecimalNumberIfAny;
}

}  // namespace tanjova
