/*
 * Reads and writes EPSG names: "EPSG:" and a positive code, and several codes joined with " + ".
 */
#include "epsg/epsg_system.h"

#include <charconv>

namespace tanjova {

namespace {

constexpr std::string_view kPrefix = "EPSG:";
constexpr std::size_t kMostCodeDigits = 9;

}  // namespace

std::optional<int> EpsgCodeFromName(std::string_view name) {
  // "<=" refuses a bare "EPSG:" with no digits.
  if (name.size() <= kPrefix.size() ||
      !EqualsIgnoringCase(name.substr(0, kPrefix.size()), kPrefix)) {
    return std::nullopt;
  }
  const std::string_view digits = name.substr(kPrefix.size());
  // Nine digits at most keep every accepted code below 2^31, so from_chars cannot overflow an int
  // here.
  if (digits.size() > kMostCodeDigits) return std::nullopt;
  int code = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
  // "EPSG:0" and "EPSG:-5" fail on code <= 0, "EPSG:+5" fails in from_chars, and "EPSG:12a" fails
  // because parsing stops before the end.
  if (error != std::errc() || end != digits.data() + digits.size() || code <= 0) {
    return std::nullopt;
  }
  return code;
}

std::string EpsgName(int code) { return "EPSG:" + std::to_string(code); }

std::string EpsgNames(const std::vector<int>& codes) {
  std::string names;
  for (int code : codes) names += (names.empty() ? "" : " + ") + EpsgName(code);
  return names;
}

}  // namespace tanjova
