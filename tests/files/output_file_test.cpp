// The output file on its own: the mode of the file while it is written and once it
// has its name, and links planted at the temporary names, both for a file written
// without a name (where the system allows it) and under a hidden temporary name;
// and writes that a signal interrupts or cuts short.

#include "files/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "temp_dir.h"

using namespace tanjova;

namespace {

using Temporary = OutputFile::Temporary;

constexpr Temporary kTemporaries[] = {Temporary::kNamelessWhereAllowed, Temporary::kNamed};

const char* NameOf(Temporary temporary) {
  return temporary == Temporary::kNamed ? "named temporary" : "nameless where allowed";
}

// The names created in `folder` while `action` runs, in order. Renames are not
// creations, so a replacing output shows only its temporary name.
std::vector<std::string> NamesCreatedDuring(const std::filesystem::path& folder,
                                            const std::function<void()>& action) {
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch < 0 || ::inotify_add_watch(watch, folder.c_str(), IN_CREATE) < 0) {
    throw std::runtime_error("inotify failed");
  }
  action();
  std::vector<std::string> names;
  alignas(inotify_event) char events[4096];
  for (ssize_t got; (got = ::read(watch, events, sizeof events)) > 0;) {
    for (char* at = events; at < events + got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      if (event->len > 0) names.emplace_back(event->name);
      at += sizeof(inotify_event) + event->len;
    }
  }
  ::close(watch);
  return names;
}

// Whether the system creates a file without a name in `folder` and can name it later
// (through /proc).
bool NamelessFilesAllowed(const std::filesystem::path& folder) {
  if (::access("/proc/self/fd", X_OK) != 0) return false;
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// The permission bits of a mode in octal, as chmod takes them.
std::string Permissions(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

mode_t ModeOf(const std::string& path) {
  struct stat status;
  if (::lstat(path.c_str(), &status) != 0) throw std::runtime_error("no " + path);
  return status.st_mode;
}

// Sets the process's umask for a scope.
class UmaskScope {
 public:
  explicit UmaskScope(mode_t mask) : saved_(::umask(mask)) {}
  ~UmaskScope() { ::umask(saved_); }

 private:
  mode_t saved_;
};

// While it is written (where it has a name then) and once it is in place, a new
// output has the mode the umask leaves of 0666, and a replaced one the old file's
// mode whatever the umask.
TEST(OutputFileTest, TheFileHasItsFinalModeWhileWrittenAndAfter) {
  struct Case {
    const char* what;
    std::optional<mode_t> earlier;  // the mode of an earlier file of that name
    mode_t umask;
    mode_t expected;
  };
  const Case cases[] = {
      {"a new file", std::nullopt, 022, 0644},
      {"a new file, umask 027", std::nullopt, 027, 0640},
      {"replacing a private file", 0600, 022, 0600},
      {"replacing an executable", 0755, 022, 0755},
      {"replacing a group-readable file, umask 077", 0640, 077, 0640},
  };
  for (const Temporary temporary : kTemporaries) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(NameOf(temporary)) + ", " + c.what);
      TempDir dir;
      const std::string path = dir.File("out.csv");
      if (c.earlier) {
        WriteBytes(path, "earlier\n");
        ASSERT_EQ(::chmod(path.c_str(), *c.earlier), 0);
      }
      const UmaskScope umask(c.umask);
      OutputFile output(temporary);
      std::vector<std::string> created =
          NamesCreatedDuring(dir.path(), [&] { ASSERT_TRUE(output.CreateReplacing(path)); });
      const bool nameless =
          temporary == Temporary::kNamelessWhereAllowed && NamelessFilesAllowed(dir.path());
      ASSERT_EQ(created.size(), nameless ? 0u : 1u);
      for (const std::string& name : created) {
        EXPECT_EQ(name.rfind(".out.csv.tmp-", 0), 0u) << name;
        EXPECT_TRUE(S_ISREG(ModeOf(dir.File(name))));
        EXPECT_EQ(Permissions(ModeOf(dir.File(name))), Permissions(c.expected)) << "while written";
      }
      ASSERT_TRUE(output.Write("new\n"));
      created = NamesCreatedDuring(dir.path(), [&] { ASSERT_TRUE(output.Commit()); });
      EXPECT_EQ(created.size(), nameless ? 1u : 0u) << "a name given at the end";
      EXPECT_EQ(Permissions(ModeOf(path)), Permissions(c.expected));
      EXPECT_EQ(ReadBytes(path), "new\n");
      EXPECT_EQ(FolderListing(dir.path()), "out.csv\n");
    }
  }
}

// Someone who may write the folder plants links at the next temporary names, one to
// a file of theirs and one to a file that does not exist yet: neither is followed
// (the file stays as it was, the missing one is not created), the links stay, and the
// output gets a name of its own and becomes a plain file.
TEST(OutputFileTest, LinksPlantedAtTheTemporaryNamesAreNotFollowed) {
  for (const Temporary temporary : kTemporaries) {
    SCOPED_TRACE(NameOf(temporary));
    TempDir dir;
    const std::string path = dir.File("out.csv");
    const auto writeOutput = [&](std::string_view text) {
      OutputFile output(temporary);
      ASSERT_TRUE(output.CreateReplacing(path)) << std::strerror(output.error());
      ASSERT_TRUE(output.Write(text));
      ASSERT_TRUE(output.Commit()) << std::strerror(output.error());
    };
    // The names are numbered in turn: the first output shows the next ones.
    const std::vector<std::string> first =
        NamesCreatedDuring(dir.path(), [&] { writeOutput("first\n"); });
    ASSERT_EQ(first.size(), 1u);
    const std::size_t dash = first[0].rfind('-');
    const std::string prefix = first[0].substr(0, dash + 1);
    const unsigned number = std::stoul(first[0].substr(dash + 1));
    const std::string toFile = prefix + std::to_string(number + 1);
    const std::string toMissing = prefix + std::to_string(number + 2);
    WriteBytes(dir.File("theirs.csv"), "their file\n");
    std::filesystem::create_symlink("theirs.csv", dir.File(toFile));
    std::filesystem::create_symlink("missing.csv", dir.File(toMissing));

    const std::vector<std::string> second =
        NamesCreatedDuring(dir.path(), [&] { writeOutput("second output\n"); });
    EXPECT_EQ(second.size(), 1u) << "a name of its own";
    for (const std::string& name : second) {
      EXPECT_NE(name, toFile);
      EXPECT_NE(name, toMissing);
    }
    EXPECT_TRUE(S_ISREG(ModeOf(path)));
    EXPECT_EQ(ReadBytes(path), "second output\n");
    EXPECT_EQ(ReadBytes(dir.File("theirs.csv")), "their file\n");
    std::error_code noLink;
    EXPECT_EQ(std::filesystem::read_symlink(dir.File(toFile), noLink), "theirs.csv");
    EXPECT_EQ(std::filesystem::read_symlink(dir.File(toMissing), noLink), "missing.csv");
    const std::string links =
        toFile < toMissing ? toFile + "\n" + toMissing + "\n" : toMissing + "\n" + toFile + "\n";
    EXPECT_EQ(FolderListing(dir.path()), links + "out.csv\ntheirs.csv\n");
  }
}

std::atomic<int> g_alarms{0};
void CountAlarm(int) { g_alarms.fetch_add(1); }

// A pipe read slowly through a small buffer, with a timer's signal arriving every
// 200 µs and no restart of interrupted calls: the writes block, and the signals
// break them off before they start (EINTR) or part way (a short count). Everything
// arrives, byte for byte.
TEST(OutputFileTest, WritesInterruptedOrCutShortByASignalWriteEverything) {
  std::string data(4 << 20, '\0');
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 4099);
  int pipe[2];
  ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
  (void)::fcntl(pipe[1], F_SETPIPE_SZ, 4096);

  struct sigaction alarm {};
  alarm.sa_handler = CountAlarm;  // without SA_RESTART
  sigemptyset(&alarm.sa_mask);
  struct sigaction saved;
  ASSERT_EQ(::sigaction(SIGALRM, &alarm, &saved), 0);
  // Only the writing thread takes the signal: the reader starts with it blocked.
  sigset_t alarmOnly, before;
  sigemptyset(&alarmOnly);
  sigaddset(&alarmOnly, SIGALRM);
  ::pthread_sigmask(SIG_BLOCK, &alarmOnly, &before);
  std::string received;
  received.reserve(data.size());
  std::thread reader([&] {
    char piece[1024];
    for (ssize_t got; (got = ::read(pipe[0], piece, sizeof piece)) != 0;) {
      if (got > 0) received.append(piece, static_cast<std::size_t>(got));
      if (got < 0 && errno != EINTR) break;
      ::usleep(20);
    }
  });
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  itimerval often{{0, 200}, {0, 200}};
  ASSERT_EQ(::setitimer(ITIMER_REAL, &often, nullptr), 0);

  bool written = false;
  {
    OutputFile output;
    if (output.CreateReplacing("/dev/fd/" + std::to_string(pipe[1]))) {
      written = output.Write(data) && output.Commit();
    }
  }
  itimerval off{};
  ::setitimer(ITIMER_REAL, &off, nullptr);
  ::close(pipe[1]);
  reader.join();
  ::close(pipe[0]);
  ::sigaction(SIGALRM, &saved, nullptr);

  EXPECT_TRUE(written);
  EXPECT_GT(g_alarms.load(), 0);
  ASSERT_EQ(received.size(), data.size());
  EXPECT_TRUE(received == data) << "the bytes in order";
}

}  // namespace
