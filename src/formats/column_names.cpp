/*
 * Names an output's columns. FieldNamesOf takes the identifier, Z and extra-field names from the
 * input's header line, split as records are, and falls back to defaults. ColumnNamesLine joins
 * those names, with the target's X and Y names between them, into one separated line.
 */
#include "formats/column_names.h"

#include "formats/fields.h"
#include "formats/record_writers.h"

namespace tanjova {

std::string FieldNames::ExtraName(std::size_t index) const {
  if (index < extra.size() && !extra[index].empty()) return extra[index];
  // Index 0 gives "field5": the four minimum fields, plus one, counted from 1.
  return "field" + std::to_string(kMinimumRecordFields + index + 1);
}

FieldNames FieldNamesOf(const std::optional<std::string_view>& inputHeader,
                        const std::array<int, 4>& columns, const CoordinateNames& coordinates,
                        char separator) {
  std::vector<std::string_view> names;
  if (inputHeader) SplitFields(*inputHeader, separator, names);
  // The input's name of a column, or `fallback` where the header has none.
  auto nameOf = [&](int column, std::string_view fallback) {
    const std::string_view name = FieldAt(names, column);
    return std::string(name.empty() ? fallback : name);
  };
  FieldNames result{nameOf(columns[0], "id"), nameOf(columns[3], coordinates.z), {}};
  // Extra names are taken by position from the fifth header field on, whatever the column settings
  // are; an empty one later gets its default from ExtraName.
  for (std::size_t i = kMinimumRecordFields; i < names.size(); ++i) {
    result.extra.emplace_back(names[i]);
  }
  return result;
}

std::string ColumnNamesLine(const FieldNames& names, bool inputHeader, std::size_t extraFieldCount,
                            const CoordinateNames& coordinates, char separator) {
  std::string line;
  auto add = [&](std::string_view name) {
    if (!line.empty()) line.push_back(separator);
    line.append(name);
  };
  add(names.identifier);
  add(coordinates.x);
  add(coordinates.y);
  add(names.z);
  const std::size_t extra = inputHeader ? names.extra.size() : extraFieldCount;
  for (std::size_t i = 0; i < extra; ++i) add(names.ExtraName(i));
  line.append(kLineEnd);
  return line;
}

}  // namespace tanjova
