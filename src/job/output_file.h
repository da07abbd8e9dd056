#pragma once
// Where a job writes its output: a file that appears under its name only once it is
// complete, or the standard output.

#include <string>
#include <string_view>

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();  // an uncommitted file is discarded
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates a temporary file in the folder of `path`; Commit renames it onto `path`.
  // A device or pipe of that name (/dev/null, a FIFO) is opened and written in place;
  // for a symbolic link the file it leads to is replaced and the link stays.
  // False with error() set when it cannot be created.
  bool CreateReplacing(const std::string& path);

  // Writes to the standard output instead (nothing to rename; Commit only checks).
  void UseStandardOutput();

  // Writes all of `data`; false with error() set on failure.
  bool Write(std::string_view data);

  // Closes the file and gives it its final name; an earlier file of that name is
  // replaced. False with error() set on failure (the temporary file is removed).
  bool Commit();

  // Closes and removes the temporary file; any earlier file under the final name
  // stays as it was.
  void Discard();

  int error() const { return error_; }

 private:
  int fd_ = -1;
  bool ownsFd_ = false;
  int error_ = 0;
  std::string temporaryPath_;
  std::string finalPath_;
};
