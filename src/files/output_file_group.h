#pragma once
// The files of one output that a library writes by name itself (a Shapefile with its
// sidecars, a GeoPackage with its journal): written under hidden temporary names beside
// the output, which share one name up to the extension, and given their final names
// together once complete. Until then an earlier output of that name stays as it was.

#include <string>
#include <string_view>
#include <vector>

namespace tanjova {

class OutputFileGroup {
 public:
  OutputFileGroup() = default;
  ~OutputFileGroup();  // an uncommitted group is discarded
  OutputFileGroup(const OutputFileGroup&) = delete;
  OutputFileGroup& operator=(const OutputFileGroup&) = delete;

  // Prepares the output `path` with the files of `extensions` (the output's own first),
  // renamed at Commit where written: the sidecars are named as the output up to its
  // extension. `leftovers` are extensions of files
  // the library may leave while it writes (removed at Discard and by a signal that
  // ends the process). False with error() and failedAction() set when the output's
  // folder cannot take files.
  bool Prepare(const std::string& path, const std::vector<std::string_view>& extensions,
               const std::vector<std::string_view>& leftovers = {});

  // The temporary path of the group's first file, for the library to write.
  const std::string& temporaryPath() const { return temporaryPath_; }

  // Flushes each written file to disk and renames it to its final name; a file of the
  // group that this output lacks (an old .prj) is removed, so that no sidecar of an
  // earlier output stays beside the new one. False with error() set on failure (the
  // temporary files are removed).
  bool Commit();

  // Removes the temporary files; the final names stay as they were.
  void Discard();

  int error() const { return error_; }
  std::string_view failedAction() const { return failedAction_; }

 private:
  bool Fail(std::string_view action, int error);

  std::string base_;  // the temporary files' path up to the "." of the extension
  std::vector<std::string> finalPaths_;  // of each extension's file
  std::string temporaryPath_;
  std::vector<std::string> extensions_;
  std::vector<std::string> noted_;  // temporary paths a signal removes
  int error_ = 0;
  std::string_view failedAction_ = "write output file";
};

}  // namespace tanjova
