#pragma once
// The line that names an output's columns, written first when asked for. An output record
// holds the identifier, X, Y and Z in that order, then the input's fifth and later fields
// (record_writers.h); its names follow the same order.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tanjova {

// The names of the converted columns and of the height, as the target's kind calls them.
struct CoordinateNames {
  std::string_view x, y, z;
};
inline constexpr CoordinateNames kGridColumnNames{"easting", "northing", "z"};
inline constexpr CoordinateNames kGeographicColumnNames{"longitude", "latitude", "h"};

// The names line, ending in CR LF. `inputHeader` is the last header line the input had
// (split as records are), whose names are kept for the identifier, Z and the extra
// fields; without one, the identifier is "id", Z `coordinates.z` and the extra fields
// "field5", "field6", ... for `extraFieldCount` of them. X and Y always take the target's
// names. `columns` are the field numbers (from 1) of the identifier, X, Y and Z.
std::string ColumnNamesLine(const std::optional<std::string_view>& inputHeader,
                            const std::array<int, 4>& columns, std::size_t extraFieldCount,
                            const CoordinateNames& coordinates, char separator);

}  // namespace tanjova
