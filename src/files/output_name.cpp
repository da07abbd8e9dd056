/*
 * Derives output names from input names by splitting off the extension of the last path component.
 * It also decides which inputs and output folders lie inside /dev or /proc, and no name is derived
 * for those. DerivedOutputPath checks both, builds the name with OutputPathFor or a given
 * extension, then moves the file name into the output folder.
 */
#include "files/output_name.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "files/standard_input.h"

namespace tanjova {

namespace {

bool IsPathSeparator(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

// Index of the "." that starts the file name's extension, npos if it has none.
std::size_t ExtensionDot(std::string_view path) {
  // Scans back from the end, and a separator reached first means no extension. For example,
  // "v1.2/data" gives npos, "dir/a.tar.gz" gives the dot before "gz", and ".profile" gives index
  // 0.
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

std::string OutputPathFor(std::string_view inputPath, std::string_view suffix) {
  const std::size_t dot = ExtensionDot(inputPath);
  // substr(0, npos) keeps the whole path when there is no dot. For example, "data/map.shp" with
  // "-cas" gives "data/map-cas.shp".
  std::string path(inputPath.substr(0, dot));
  path.append(suffix);
  if (dot != std::string_view::npos) {
    path.push_back('.');
    path.append(FileExtensionOf(inputPath));
  }
  return path;
}

namespace {

// Inside /dev or /proc, but for /dev/shm, the one folder there that holds files.
bool IsInsideSystemFolders(const std::filesystem::path& path) {
  // lexically_normal folds "." and "..", so "/dev/../home" is not counted; no links are resolved
  // here.
  const std::string text = path.lexically_normal().generic_string();
  if (text == "/dev/shm" || text.starts_with("/dev/shm/")) return false;
  return text == "/dev" || text == "/proc" || text.starts_with("/dev/") ||
         text.starts_with("/proc/");
}

}  // namespace

bool IsSystemFolderPath(std::string_view path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return false;
  if (IsInsideSystemFolders(absolute)) return true;
  // Resolves links in the folder part, and weakly_canonical accepts a tail that does not exist.
  // The last component is checked only as written, and a resolution error gives false.
  const std::filesystem::path folder =
      std::filesystem::weakly_canonical(absolute.parent_path(), error);
  return !error && IsInsideSystemFolders(folder);
}

bool IsStreamInput(std::string_view inputPath) {
  return IsStandardInputName(inputPath) || IsSystemFolderPath(inputPath);
}

std::string DerivedOutputPath(std::string_view inputPath, std::string_view suffix,
                              std::string_view extension, const std::string& outputDir) {
  if (IsStreamInput(inputPath)) return {};
  // Appending "/." makes the folder itself the parent that is resolved, so a folder that is a link
  // into /dev is caught.
  if (!outputDir.empty() && IsSystemFolderPath(outputDir + "/.")) return {};
  // A given extension takes the place of the input's.
  std::string path = extension.empty() ? OutputPathFor(inputPath, suffix)
                                       : std::string(inputPath.substr(0, ExtensionDot(inputPath)))
                                             .append(suffix)
                                             .append(".")
                                             .append(extension);
  if (!outputDir.empty()) {
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string::npos
                                      ? std::string_view(path)
                                      : std::string_view(path).substr(slash + 1);
    std::string inFolder = outputDir;
    // outputDir is not empty here, so back() is valid, and a folder already ending in "/" gets no
    // second one.
    if (inFolder.back() != '/') inFolder.push_back('/');
    inFolder.append(name);
    path = std::move(inFolder);
  }
  return path;
}

}  // namespace tanjova
