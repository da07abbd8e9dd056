#pragma once
// The two forms of an output record line. Each appends one line ending in CR LF, its
// fields separated by `separator`. A record of four fields gives a line of four fields;
// a longer record a line of five, the last being its extra fields (the fifth and later,
// joined with the separator). When either coordinate is not finite, both coordinate
// fields are left empty, or hold "*" in column files (kColumnSeparator), which have no
// empty field.

#include <cstddef>
#include <string>
#include <string_view>

#include "text/dms.h"

namespace tanjova {

inline constexpr std::string_view kLineEnd = "\r\n";

// Beyond its texts (identifier, Z, extra fields), a record line takes at most this
// much room: three numbers, separators and the line end. A writer given that much
// spare capacity in its output appends without reallocating.
inline constexpr std::size_t kRecordNumbersRoom = 3 * kDmsTextRoom + 16;

// Decimals of the angles of a latitude and longitude line in decimal degrees, unless
// chosen otherwise.
inline constexpr int kDefaultDegreeDecimals = 7;

// Grid targets: identifier, easting, northing and the Z text read as a number (inside
// its quotes, if quoted), the
// three numbers with `xyDecimals` decimals (see AppendDecimal).
void WriteGridRecord(std::string& out, std::string_view identifier, std::string_view zText,
                     std::size_t fieldCount, std::string_view extraFields, double x, double y,
                     int xyDecimals, char separator);

// Latitude and longitude targets: identifier, longitude, latitude and the Z text as
// it was read. The angles have `degreeDecimals` decimals, or are written as degrees,
// minutes and seconds with `secondsDecimals` places and `degreeSign` when `dmsOutput` is
// set.
void WriteGeographicRecord(std::string& out, std::string_view identifier, std::string_view zText,
                           std::size_t fieldCount, std::string_view extraFields, double longitude,
                           double latitude, bool dmsOutput, int secondsDecimals, int degreeDecimals,
                           char separator, std::string_view degreeSign);

}  // namespace tanjova
