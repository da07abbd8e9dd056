/*
 * Looks up a projection by name, comparing each of kProjectionNames with the text while ignoring
 * letter case. The first match's index is cast to Projection, which works because the enum follows
 * the names' order.
 */
#include "routes/projections.h"

namespace {
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

std::optional<Projection> ProjectionFromName(std::string_view name) {
  for (int i = 0; i < kProjectionCount; ++i) {
    if (EqualsIgnoringCase(name, kProjectionNames[static_cast<std::size_t>(i)])) {
      return static_cast<Projection>(i);
    }
  }
  return std::nullopt;
}
