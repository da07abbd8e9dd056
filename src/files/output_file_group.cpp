/*
 * Prepares, commits and discards the set of files that a library writes by name for one output.
 * Prepare checks that the output's folder takes files and works out each file's temporary path and
 * final path. It also notes the temporaries in the process-wide table so that a signal can remove
 * them, and the library then writes under temporaryPath(). Commit flushes every written temporary,
 * renames each over its final name or removes that final name, and flushes the folder. Discard
 * unlinks and forgets the noted temporaries and clears every path, so the object can be prepared
 * again.
 */
#include "files/output_file_group.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/temporary_files.h"
#include "files/temporary_name.h"

namespace tanjova {

namespace {

// The folder of a path with its final "/", empty for the working folder.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Flushes a written file to disk.
bool Synced(const std::string& path, int& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return false;
  }
  // EINVAL counts as synced, as for a file the system cannot sync; `error` takes errno either way
  // but is read only when this returns false.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  error = errno;
  ::close(fd);
  return synced;
}

bool Exists(const std::string& path) {
  struct stat status;
  // lstat does not follow a link, so a link counts as present even when it leads nowhere.
  return ::lstat(path.c_str(), &status) == 0;
}

}  // namespace

OutputFileGroup::~OutputFileGroup() { Discard(); }

bool OutputFileGroup::Fail(std::string_view action, int error) {
  failedAction_ = action;
  error_ = error;
  return false;
}

bool OutputFileGroup::Prepare(const std::string& path,
                              const std::vector<std::string_view>& extensions,
                              const std::vector<std::string_view>& leftovers) {
  // Clears any earlier preparation, so its temporaries are removed and the lists start empty
  // rather than growing.
  Discard();
  const std::string folder = FolderOf(path);
  const std::string name = path.substr(folder.size());
  const std::string_view first = extensions.empty() ? std::string_view() : extensions.front();
  // The sidecars share the output's name up to its extension (all of it when the
  // output's name ends otherwise); the output keeps its name as given.
  const std::string ending = "." + std::string(first);
  // For "out/roads.shp" with first "shp", the ending ".shp" matches and the stem is "roads", so a
  // sidecar becomes "out/roads.dbf". For "out/roads" the stem is also "roads", but the output
  // keeps its name "out/roads". A name of just ".shp" is not longer than the ending, so it stays
  // whole as the stem.
  const bool ends = !first.empty() && name.size() > ending.size() &&
                    name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
  const std::size_t stemSize = name.size() - (ends ? ending.size() : 0);
  struct stat status;
  if (::stat(folder.empty() ? "." : folder.c_str(), &status) != 0) {
    return Fail("create output file", errno);
  }
  if (!S_ISDIR(status.st_mode)) return Fail("create output file", ENOTDIR);
  if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0) {
    return Fail("create output file", errno);
  }
  // access follows a link, so the file it leads to is the one checked.
  if (Exists(path) && ::access(path.c_str(), W_OK) != 0) {
    return Fail("replace output file", errno);  // a file the user may not write stays
  }
  if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    return Fail("write output file", EISDIR);
  }
  const std::string finalBase = folder + name.substr(0, stemSize);
  // The leading "." hides the temporaries beside the output.
  base_ = folder + "." + name.substr(0, stemSize) + TemporaryNameEnd();
  for (std::string_view extension : extensions) {
    extensions_.emplace_back(extension);
    finalPaths_.push_back(finalPaths_.empty() ? path : finalBase + "." + std::string(extension));
  }
  for (const std::vector<std::string_view>* list : {&extensions, &leftovers}) {
    for (std::string_view extension : *list) {
      std::string temporary = base_ + "." + std::string(extension);
      // Only the paths the table accepted are kept, and only those are unlinked at Discard.
      if (NoteTemporaryFile(temporary)) noted_.push_back(std::move(temporary));
    }
  }
  temporaryPath_ = base_ + "." + std::string(first);
  return true;
}

bool OutputFileGroup::Commit() {
  int error = 0;
  std::vector<bool> written;
  for (const std::string& extension : extensions_) {
    const std::string temporary = base_ + "." + extension;
    written.push_back(Exists(temporary));
    // Every written file is flushed before any is renamed, so a failed flush leaves the whole
    // earlier output as it was.
    if (written.back() && !Synced(temporary, error)) {
      Fail("write output file", error);
      Discard();
      return false;
    }
  }
  for (std::size_t i = 0; i < extensions_.size(); ++i) {
    const std::string temporary = base_ + "." + extensions_[i];
    const std::string& final = finalPaths_[i];
    // A file the library did not write removes the final file of that name, and ENOENT means there
    // was nothing to remove.
    const int renamed = written[i] ? ::rename(temporary.c_str(), final.c_str())
                                   : (::unlink(final.c_str()) == 0 || errno == ENOENT ? 0 : -1);
    if (renamed != 0) {
      Fail("replace output file", errno);
      Discard();
      return false;
    }
  }
  const std::string folder = FolderOf(finalPaths_.front());
  // Flushing the folder makes the renames last; a failure here is ignored because the files
  // already have their names.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    (void)::fsync(fd);
    ::close(fd);
  }
  // Renamed temporaries no longer exist, so unlinking them does nothing, while leftovers still
  // present are removed.
  Discard();  // forgets the renamed names, removes what the library left
  return true;
}

void OutputFileGroup::Discard() {
  for (const std::string& path : noted_) {
    ::unlink(path.c_str());
    ForgetTemporaryFile(path);
  }
  noted_.clear();
  extensions_.clear();
  finalPaths_.clear();
  base_.clear();
  temporaryPath_.clear();
}

}  // namespace tanjova
