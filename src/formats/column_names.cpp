#include "formats/column_names.h"

#include <vector>

#include "formats/fields.h"
#include "formats/record_writers.h"

namespace tanjova {

std::string ColumnNamesLine(const std::optional<std::string_view>& inputHeader,
                            const std::array<int, 4>& columns, std::size_t extraFieldCount,
                            const CoordinateNames& coordinates, char separator) {
  std::vector<std::string_view> names;
  if (inputHeader) SplitFields(*inputHeader, separator, names);
  // The input's name of a column, or `fallback` where the header has none.
  auto nameOf = [&](int column, const std::string& fallback) {
    const std::string_view name = FieldAt(names, column);
    return name.empty() ? fallback : std::string(name);
  };
  std::string line;
  auto add = [&](std::string_view name) {
    if (!line.empty()) line.push_back(separator);
    line.append(name);
  };
  add(nameOf(columns[0], "id"));
  add(coordinates.x);
  add(coordinates.y);
  add(nameOf(columns[3], std::string(coordinates.z)));
  const std::size_t extra = inputHeader && names.size() > kMinimumRecordFields
                                ? names.size() - kMinimumRecordFields
                                : extraFieldCount;
  for (std::size_t i = 0; i < extra; ++i) {
    const int column = static_cast<int>(kMinimumRecordFields + i + 1);
    add(nameOf(column, "field" + std::to_string(column)));
  }
  line.append(kLineEnd);
  return line;
}

}  // namespace tanjova
