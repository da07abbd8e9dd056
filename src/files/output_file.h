#pragma once
// Where a job writes its output: a file that appears under its name only once it is
// complete and on disk, or the standard output.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace tanjova {

class OutputFile {
 public:
  // How a replacing file is written before it takes its final name.
  enum class Temporary {
    kNamelessWhereAllowed,  // without a name where the system allows it, else named
    kNamed,                 // under a hidden temporary name beside the output
  };

  explicit OutputFile(Temporary temporary = Temporary::kNamelessWhereAllowed)
      : temporary_(temporary) {}
  ~OutputFile();  // an uncommitted file is discarded
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Prepares the output `path`. A regular file of that name is replaced at Commit by
  // a new file (with the old file's mode, and its group where the owner may set it),
  // written meanwhile without a name where the file system allows it, else under a
  // hidden temporary name beside it. Written in place instead: a device or a pipe
  // (/dev/null, a FIFO; a FIFO without a reader fails at once) and the names of
  // open descriptors (/dev/stdout, /dev/fd/N, /proc/self/fd/N), which go to that
  // descriptor as it is. A symbolic link is followed as a shell redirection follows
  // it: the file it leads to is replaced or created, and the link stays.
  // False with error() and failedAction() set when it cannot be prepared.
  bool CreateReplacing(const std::string& path);

  // Writes to the standard output instead (nothing to rename; Commit only checks).
  void UseStandardOutput();

  // Writes all of `data`; false with error() set on failure.
  bool Write(std::string_view data);

  // Flushes the file to disk and gives it its final name (an earlier file of that
  // name is replaced), then flushes the folder. False with error() set on failure
  // (the temporary file is removed).
  bool Commit();

  // Closes and removes the temporary file; any earlier file under the final name
  // stays as it was.
  void Discard();

  // Whether the output is written where it goes as it is written (the standard output,
  // a device, a pipe): what is written there cannot be taken back.
  bool WritesInPlace() const { return inPlace_; }

  int error() const { return error_; }

  // What failed, for the message: "create output file", "replace output file" or
  // "write output file".
  std::string_view failedAction() const { return failedAction_; }

 private:
  bool Fail(std::string_view action, int error);
  // `mode` as open(2) takes it for a new file.
  bool CreateTemporary(const std::string& folder, std::string_view name, mode_t mode);
  bool LinkTemporary();

  const Temporary temporary_;
  int fd_ = -1;
  bool ownsFd_ = false;
  bool inPlace_ = false;    // written where it goes (also the standard output): no temporary file
  bool anonymous_ = false;  // a temporary file without a name yet
  int error_ = 0;
  std::string_view failedAction_ = "write output file";
  std::string folder_;  // of the final file, with its final "/"; empty for the working folder
  std::string temporaryPath_;
  std::string finalPath_;
  std::uint64_t written_ = 0;       // bytes written by Write
  std::uint64_t flushStarted_ = 0;  // the disk was asked to start on the bytes before this
};

}  // namespace tanjova
