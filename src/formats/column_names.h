#pragma once
// The names of an output's columns: the line that names them, written first when asked
// for, and the property names of the map formats, which name the same fields alike. An
// output record holds the identifier, X, Y and Z in that order, then the input's fifth
// and later fields (record_writers.h).

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tanjova {

// The field number of a record's first extra field.
inline constexpr int kFirstExtraField = 5;

// The names of the converted columns and of the height, as the target's kind calls them.
struct CoordinateNames {
  std::string_view x, y, z;
};
inline constexpr CoordinateNames kGridColumnNames{"easting", "northing", "z"};
inline constexpr CoordinateNames kGeographicColumnNames{"longitude", "latitude", "h"};

// The names of a record's fields other than X and Y, as they stand in the input's header
// (quotes included) or as named without one.
struct FieldNames {
  std::string identifier, z;
  std::vector<std::string> extra;  // of the fifth and later fields the header names

  // The name of the extra field `index` (0 for the fifth): the header's, else "field5", ...
  std::string ExtraName(std::size_t index) const;
};

// The names from `inputHeader`, the last header line the input had (split as records
// are), for the identifier, Z and the extra fields; without one, or where it names no
// such field, "id", `coordinates.z` and "field5", "field6", ... `columns` are the field
// numbers (from 1) of the identifier, X, Y and Z.
FieldNames FieldNamesOf(const std::optional<std::string_view>& inputHeader,
                        const std::array<int, 4>& columns, const CoordinateNames& coordinates,
                        char separator);

// The names line, ending in CR LF: X and Y take the target's names, the extra fields are
// as many as the header names, or `extraFieldCount` without a header.
std::string ColumnNamesLine(const FieldNames& names, bool inputHeader, std::size_t extraFieldCount,
                            const CoordinateNames& coordinates, char separator);

}  // namespace tanjova
