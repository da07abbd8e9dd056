/*
 * Derives a job's output path from its input path and target projection. ExtensionDot finds the
 * dot of the file name's extension, OutputSuffixFor picks the target's suffix, and OutputPathFor
 * puts the suffix in front of the extension. OutputPathOf builds on these: it swaps in a map
 * format's extension and moves the file name into the output folder. It gives an empty path for a
 * standard-input name, or for an input or output folder under /dev or /proc as judged by
 * IsSystemFolderPath.
 */
#include "job/output_name.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "job/standard_input.h"
#include "routes/projections.h"

namespace {

// One row of kSuffixes: a target name, matched without letter case, and the suffix it puts into
// the output's name.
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

// On Windows a backslash ends a folder name too, so the extension search stops at either kind of
// slash there.
bool IsPathSeparator(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

// Index of the "." that starts the file name's extension, npos if it has none.
std::size_t ExtensionDot(std::string_view path) {
  // Scans back from the end: a '.' met first is the extension's dot, and a separator met first
  // means the file name has none, e.g. "a/b.c" gives 3 while "a.b/c" gives npos.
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
  // Blanks and tabs right after the dot are skipped, so "pts. csv" gives "csv"; blanks at the end
  // stay.
  std::size_t start = dot + 1;
  while (start < path.size() && (path[start] == ' ' || path[start] == '\t')) ++start;
  return std::string(path.substr(start));
}

std::string_view OutputSuffixFor(std::string_view targetProjection) {
  // The first entry in table order whose target matches wins.
  for (const SuffixEntry& entry : kSuffixes) {
    if (EqualsIgnoringCase(targetProjection, entry.target)) return entry.suffix;
  }
  return kOtherSuffix;
}

std::string OutputPathFor(std::string_view inputPath, std::string_view targetProjection) {
  const std::size_t dot = ExtensionDot(inputPath);
  // substr with npos keeps the whole path, so a name without an extension just gets the suffix,
  // e.g. "d/pts.csv" to kWgs84 gives "d/pts-wgs.csv" and "d/pts" gives "d/pts-wgs".
  std::string path(inputPath.substr(0, dot));
  path.append(OutputSuffixFor(targetProjection));
  if (dot != std::string_view::npos) {
    path.push_back('.');
    path.append(FileExtensionOf(inputPath));
  }
  return path;
}

namespace {

// The extension an output format gives its file, empty to keep the input's.
std::string_view FormatExtension(OutputFormat format) {
  switch (format) {
    case OutputFormat::kKml:
      return "kml";
    case OutputFormat::kGeoJson:
      return "geojson";
    case OutputFormat::kCsv:
      break;
  }
  return {};
}

// Inside /dev or /proc, but for /dev/shm, the one folder there that holds files.
bool IsInsideSystemFolders(const std::filesystem::path& path) {
  // lexically_normal folds "." and "..", so "/dev/../home/x" is not taken for /dev; the prefixes
  // end in "/" so "/devices" does not match "/dev".
  const std::string text = path.lexically_normal().generic_string();
  if (text == "/dev/shm" || text.starts_with("/dev/shm/")) return false;
  return text == "/dev" || text == "/proc" || text.starts_with("/dev/") ||
         text.starts_with("/proc/");
}

}  // namespace

bool IsSystemFolderPath(std::string_view path) {
  std::error_code error;
  // absolute only puts the current folder in front; when that fails the path does not count as a
  // system path.
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return false;
  if (IsInsideSystemFolders(absolute)) return true;
  // Only the folder is resolved through links, so a folder that links into /dev or /proc counts,
  // while the file name itself is judged as written; weakly_canonical also takes a folder that
  // does not exist yet.
  const std::filesystem::path folder =
      std::filesystem::weakly_canonical(absolute.parent_path(), error);
  return !error && IsInsideSystemFolders(folder);
}

bool IsStreamInput(std::string_view inputPath) {
  return IsStandardInputName(inputPath) || IsSystemFolderPath(inputPath);
}

std::string OutputPathOf(const JobSettings& settings) {
  if (IsStreamInput(settings.inputPath)) return {};
  // The "/." makes the output folder itself the parent that is resolved, so links on the folder's
  // own name are followed too.
  if (!settings.outputDir.empty() && IsSystemFolderPath(settings.outputDir + "/.")) return {};
  // A map format's extension takes the place of the input's.
  const std::string_view extension = FormatExtension(settings.outputFormat);
  // For KML or GeoJSON the input's extension is dropped, e.g. "pts.csv" to kWgs84 gives
  // "pts-wgs.kml"; a name without an extension takes the whole path.
  std::string path =
      extension.empty()
          ? OutputPathFor(settings.inputPath, settings.targetProjection)
          : std::string(settings.inputPath.substr(0, ExtensionDot(settings.inputPath)))
                .append(OutputSuffixFor(settings.targetProjection))
                .append(".")
                .append(extension);
  if (!settings.outputDir.empty()) {
    // Only '/' splits here: e.g. "in/pts-wgs.csv" with outputDir "out" gives "out/pts-wgs.csv".
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string::npos
                                      ? std::string_view(path)
                                      : std::string_view(path).substr(slash + 1);
    std::string inFolder = settings.outputDir;
    // outputDir is not empty here, so back() is valid, and a folder already ending in '/' is not
    // given a second one.
    if (inFolder.back() != '/') inFolder.push_back('/');
    inFolder.append(name);
    path = std::move(inFolder);
  }
  return path;
}
