#include "job/output_name.h"

#include <array>

#include "routes/projections.h"

namespace {

struct SuffixEntry {
  std::string_view target;
  std::string_view suffix;
};

// Compared in this order; any other name gets kOtherSuffix.
constexpr std::array<SuffixEntry, 7> kSuffixes = {{
    {kWgs84, "-wgs"},
    {kCassiniGeocentric, "-cas"},
    {kMrsoOld, "-mrso"},
    {kRsoGeocentric, "-rso-geo"},
    {kCassiniOld, "-cas_soldner"},
    {kGdm2000, "-gdm2000"},
    {kMrt48, "-mrt48"},
}};
constexpr std::string_view kOtherSuffix = "-";

bool IsPathSeparator(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

// Index of the "." that starts the file name's extension, npos if it has none.
std::size_t ExtensionDot(std::string_view path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    const char c = path[i - 1];
    if (c == '.') return i - 1;
    if (IsPathSeparator(c)) break;
  }
  return std::string_view::npos;
}

}  // namespace

std::string FileExtensionOf(std::string_view path) {
  const std::size_t dot = ExtensionDot(path);
  if (dot == std::string_view::npos) return {};
  std::size_t start = dot + 1;
  while (start < path.size() && (path[start] == ' ' || path[start] == '\t')) ++start;
  return std::string(path.substr(start));
}

std::string_view OutputSuffixFor(std::string_view targetProjection) {
  for (const SuffixEntry& entry : kSuffixes) {
    if (EqualsIgnoringCase(targetProjection, entry.target)) return entry.suffix;
  }
  return kOtherSuffix;
}

std::string OutputPathFor(std::string_view inputPath, std::string_view targetProjection) {
  const std::size_t dot = ExtensionDot(inputPath);
  std::string path(inputPath.substr(0, dot));
  path.append(OutputSuffixFor(targetProjection));
  if (dot != std::string_view::npos) {
    path.push_back('.');
    path.append(FileExtensionOf(inputPath));
  }
  return path;
}
