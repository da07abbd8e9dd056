// tanjova-convert against bad input and failing files: for each fault the exit
// status, the message on standard error and the files left behind. A missing input,
// a missing output folder and a full standard output are in cli_test.cpp.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cli/signal_cleanup.h"
#include "files/output_file.h"
#include "temp_dir.h"

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kProgram = "tanjova-convert: ";

// The user that the permission cases run as when the tests run as root, for whom
// file permissions do not apply.
constexpr uid_t kUnprivilegedId = 65534;
// Exit status of the child when it cannot become that user.
constexpr int kCannotDropPrivileges = 125;

struct Result {
  int status = -1;  // exit status, or 128 + the signal that ended the program
  std::string out;
  std::string err;
};

// Where the program's standard output goes.
enum class StandardOut {
  kFile,        // a file of the scratch folder, returned as Result::out
  kFull,        // /dev/full
  kClosed,      // no descriptor at all
  kGonePipe,    // a pipe whose reader has gone
  kAppendFile,  // RunOptions::appendTo, opened for appending as ">>" does
};

struct RunOptions {
  bool unprivileged = false;             // as another user when running as root
  rlim_t fileSizeLimit = RLIM_INFINITY;  // ulimit -f, in bytes
  rlim_t memoryLimit = RLIM_INFINITY;    // ulimit -v, in bytes
  StandardOut standardOut = StandardOut::kFile;
  std::string appendTo = {};
  // Called in the parent once the program runs, with its process id.
  std::function<void(pid_t)> whileRunning = {};
  bool closeStandardInput = false;  // no descriptor 0 at all
  // The program run; a copy elsewhere stands for one installed without its modules.
  std::string program = TANJOVA_CONVERT;
};

// Runs the program with its output and error streams in files of `scratch`.
Result RunProgram(const TempDir& scratch, const std::vector<std::string>& arguments,
                  const RunOptions& options = {}) {
  const std::string outPath = scratch.File("stdout");
  const std::string errPath = scratch.File("stderr");
  int out = -1;
  int gonePipe[2] = {-1, -1};
  switch (options.standardOut) {
    case StandardOut::kFile:
      out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      break;
    case StandardOut::kFull:
      out = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
      break;
    case StandardOut::kClosed:
      break;
    case StandardOut::kGonePipe:
      if (::pipe2(gonePipe, O_CLOEXEC) == 0) {
        ::close(gonePipe[0]);
        out = gonePipe[1];
      }
      break;
    case StandardOut::kAppendFile:
      out = ::open(options.appendTo.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      break;
  }
  const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  std::vector<char*> argv;
  std::string program = options.program;
  argv.push_back(program.data());
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child == 0) {
    if (out >= 0) {
      ::dup2(out, STDOUT_FILENO);
    } else {
      ::close(STDOUT_FILENO);
    }
    ::dup2(err, STDERR_FILENO);
    if (options.closeStandardInput) ::close(STDIN_FILENO);
    for (int signalNumber : {SIGXFSZ, SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
      std::signal(signalNumber, SIG_DFL);
    }
    const rlimit noCore{0, 0};  // a program ended by SIGQUIT leaves no core file
    ::setrlimit(RLIMIT_CORE, &noCore);
    if (options.fileSizeLimit != RLIM_INFINITY) {
      const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.memoryLimit != RLIM_INFINITY) {
      const rlimit limit{options.memoryLimit, options.memoryLimit};
      ::setrlimit(RLIMIT_AS, &limit);
    }
    if (options.unprivileged && ::geteuid() == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedId) != 0 ||
          ::setuid(kUnprivilegedId) != 0) {
        ::_exit(kCannotDropPrivileges);
      }
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (out >= 0) ::close(out);
  ::close(err);
  if (options.whileRunning) options.whileRunning(child);
  int raw = 0;
  ::waitpid(child, &raw, 0);
  Result result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  if (options.standardOut == StandardOut::kFile) result.out = ReadBytes(outPath);
  result.err = ReadBytes(errPath);
  return result;
}

// Every path under `folder`, sorted, folders with a trailing "/".
std::string TreeListing(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // Links as links: neither resolved nor followed.
    std::string name = entry.path().lexically_relative(folder).string();
    if (std::filesystem::is_directory(entry.symlink_status())) name += "/";
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::string text;
  for (const std::string& name : names) text += name + "\n";
  return text;
}

// `text` with every "{D}" replaced by the folder's path.
std::string InFolder(std::string text, const TempDir& dir) {
  const std::string folder = dir.path().string();
  for (std::size_t at = text.find("{D}"); at != std::string::npos; at = text.find("{D}", at)) {
    text.replace(at, 3, folder);
    at += folder.size();
  }
  return text;
}

// Equality of two possibly huge texts, reported without printing them whole.
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  auto around = [at](const std::string& text) {
    const std::size_t from = at < 20 ? 0 : at - 20;
    return ::testing::PrintToString(text.substr(from, 60));
  };
  return ::testing::AssertionFailure()
         << "sizes " << actual.size() << " and " << expected.size() << ", first difference at "
         << at << ": " << around(actual) << " against " << around(expected);
}

constexpr const char* kEarlier = "earlier output\n";
constexpr const char* kRecord = "P1,100.3436,5.4206,4.85\n";

std::string ManyRecords(int count) {
  std::string records;
  for (int i = 0; i < count; ++i) {
    records.append("P").append(std::to_string(i)).append(",100.3436,5.4206,4.85\n");
  }
  return records;
}

struct FaultCase {
  const char* what;
  // Lays out the folder; returns the arguments of the run.
  std::function<std::vector<std::string>(const TempDir&)> arrange;
  RunOptions options;
  int status;
  const char* message;  // the one line on standard error, "{D}" for the folder; "" for none
  const char* files;    // every path in the folder afterwards
  const char* earlier;  // a file that must still hold kEarlier, or null
};

// The options of a case, with "{D}" in the file that standard output appends to.
RunOptions InFolder(RunOptions options, const TempDir& dir) {
  options.appendTo = InFolder(options.appendTo, dir);
  return options;
}

// AddressSanitizer and ThreadSanitizer reserve terabytes of address space: a program
// built with either cannot start under a memory limit, so those cases wait for the
// plain build.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMemoryLimitsWork = false;
#else
constexpr bool kMemoryLimitsWork = true;
#endif

void CheckFaults(const std::vector<FaultCase>& cases) {
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (!kMemoryLimitsWork && c.options.memoryLimit != RLIM_INFINITY) continue;
    TempDir dir;
    TempDir scratch;
    // Open to the unprivileged user; the cases close what they need closed.
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
    const std::vector<std::string> arguments = c.arrange(dir);
    const Result result = RunProgram(scratch, arguments, InFolder(c.options, dir));
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, *c.message == '\0'
                              ? std::string()
                              : std::string(kProgram) + InFolder(c.message, dir) + "\n");
    EXPECT_EQ(TreeListing(dir.path()), c.files);
    if (c.earlier != nullptr) {
      EXPECT_EQ(ReadBytes(dir.File(c.earlier)), kEarlier);
    }
    // Let the folder be removed whoever runs the tests.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
      if (std::filesystem::is_directory(entry.symlink_status()))
        std::filesystem::permissions(entry.path(), std::filesystem::perms(0755));
    }
  }
}

TEST(CliFault, FailuresAreReportedAndLeaveNothingBehind) {
  const std::vector<FaultCase> cases = {
      // clang-format off
      {"the input is a folder",
       [](const TempDir& dir) {
         std::filesystem::create_directory(dir.File("in.csv"));
         return std::vector<std::string>{dir.File("in.csv")};
       },
       {}, 1, "Cannot read input file \"{D}/in.csv\": Is a directory", "in.csv/\n", nullptr},
      {"the output's name is taken by a folder",
       [](const TempDir& dir) {
         WriteBytes(dir.File("in.csv"), kRecord);
         std::filesystem::create_directory(dir.File("in-cas.csv"));
         return std::vector<std::string>{dir.File("in.csv")};
       },
       {}, 1, "Cannot write output file \"{D}/in-cas.csv\": Is a directory",
       "in-cas.csv/\nin.csv\n", nullptr},
      {"a write fails part way through (file size limit)",
       [](const TempDir& dir) {
         WriteBytes(dir.File("in.csv"), ManyRecords(200000));
         WriteBytes(dir.File("in-cas.csv"), kEarlier);
         return std::vector<std::string>{dir.File("in.csv")};
       },
       {.fileSizeLimit = 100000}, 1, "Cannot write output file \"{D}/in-cas.csv\": File too large",
       "in-cas.csv\nin.csv\n", "in-cas.csv"},
      {"a line longer than 1 GiB (/dev/zero as input)",
       [](const TempDir& dir) {
         WriteBytes(dir.File("out.csv"), kEarlier);
         return std::vector<std::string>{"-o", dir.File("out.csv"), "/dev/zero"};
       },
       {}, 1, "Line 1 of \"/dev/zero\" is longer than 1 GiB", "out.csv\n", "out.csv"},
      {"a line that does not fit in memory (/dev/zero under a limit of 256 MiB)",
       [](const TempDir& dir) {
         WriteBytes(dir.File("out.csv"), kEarlier);
         return std::vector<std::string>{"-o", dir.File("out.csv"), "/dev/zero"};
       },
       {.memoryLimit = 256u << 20}, 1, "Not enough memory for line 1 of \"/dev/zero\"",
       "out.csv\n", "out.csv"},
      {"a line of 150 MiB after short ones (LF, lone CR, CR LF), under a limit of 200 MiB",
       [](const TempDir& dir) {
         WriteBytes(dir.File("in.csv"), std::string(kRecord) + "P2,100.3436,5.4206,4.85\r" +
                                            "P3,100.3436,5.4206,4.85\r\n" + "P4,1,2,3," +
                                            std::string(150u << 20, 'x') + "\n" + kRecord);
         WriteBytes(dir.File("in-cas.csv"), kEarlier);
         return std::vector<std::string>{dir.File("in.csv")};
       },
       {.memoryLimit = 200u << 20}, 1, "Not enough memory for line 4 of \"{D}/in.csv\"",
       "in-cas.csv\nin.csv\n", "in-cas.csv"},
      {"the output named as an existing folder, with a final slash",
       [](const TempDir& dir) {
         WriteBytes(dir.File("in.csv"), kRecord);
         std::filesystem::create_directory(dir.File("out"));
         return std::vector<std::string>{"-o", dir.File("out/"), dir.File("in.csv")};
       },
       {}, 1, "Cannot write output file \"{D}/out/\": Is a directory", "in.csv\nout/\n", nullptr},
      {"an output FIFO that nobody reads",
       [](const TempDir& dir) {
         WriteBytes(dir.File("in.csv"), kRecord);
         ::mkfifo(dir.File("pipe").c_str(), 0600);
         return std::vector<std::string>{"-o", dir.File("pipe"), dir.File("in.csv")};
       },
       {}, 1, "Cannot write output file \"{D}/pipe\": No such device or address", "in.csv\npipe\n",
       nullptr},
      {"an output link into a missing folder",
       [](const TempDir& dir) {
         WriteBytes(dir.File("in.csv"), kRecord);
         std::filesystem::create_symlink("none/out.csv", dir.File("link.csv"));
         return std::vector<std::string>{"-o", dir.File("link.csv"), dir.File("in.csv")};
       },
       {}, 1, "Cannot create output file \"{D}/link.csv\": No such file or directory",
       "in.csv\nlink.csv\n", nullptr},
      {"an output link that leads to itself",
       [](const TempDir& dir) {
         WriteBytes(dir.File("in.csv"), kRecord);
         std::filesystem::create_symlink("loop.csv", dir.File("loop.csv"));
         return std::vector<std::string>{"-o", dir.File("loop.csv"), dir.File("in.csv")};
       },
       {}, 1, "Cannot create output file \"{D}/loop.csv\": Too many levels of symbolic links",
       "in.csv\nloop.csv\n", nullptr},
      // clang-format on
  };
  CheckFaults(cases);
}

// An output that would be an input of the same run is refused before anything is
// read or written.
TEST(CliFault, NoOutputReplacesAnInputOfTheSameRun) {
  // clang-format off
  const std::vector<FaultCase> cases = {
      {"the output of one input is another input",
       [](const TempDir& dir) {
         WriteBytes(dir.File("in.csv"), kRecord);
         WriteBytes(dir.File("in-cas.csv"), kEarlier);
         return std::vector<std::string>{dir.File("in.csv"), dir.File("in-cas.csv")};
       },
       {}, 2, "output file \"{D}/in-cas.csv\" would replace input file \"{D}/in-cas.csv\" of the same run; "
       "nothing was converted", "in-cas.csv\nin.csv\n", "in-cas.csv"},
      {"--output names the input",
       [](const TempDir& dir) {
         WriteBytes(dir.File("in.csv"), kEarlier);
         return std::vector<std::string>{"-o", dir.File("in.csv"), dir.File("in.csv")};
       },
       {}, 2, "output file \"{D}/in.csv\" would replace input file \"{D}/in.csv\" of the same run; "
       "nothing was converted", "in.csv\n", "in.csv"},
      {"--output names a link to the input",
       [](const TempDir& dir) {
         WriteBytes(dir.File("in.csv"), kEarlier);
         std::filesystem::create_symlink("in.csv", dir.File("link.csv"));
         return std::vector<std::string>{"-o", dir.File("link.csv"), dir.File("in.csv")};
       },
       {}, 2, "output file \"{D}/link.csv\" would replace input file \"{D}/in.csv\" of the same run; "
       "nothing was converted", "in.csv\nlink.csv\n", "in.csv"},
      {"--output names a hard link to the input",
       [](const TempDir& dir) {
         WriteBytes(dir.File("in.csv"), kEarlier);
         std::filesystem::create_hard_link(dir.File("in.csv"), dir.File("same.csv"));
         return std::vector<std::string>{"-o", dir.File("same.csv"), dir.File("in.csv")};
       },
       {}, 2, "output file \"{D}/same.csv\" would replace input file \"{D}/in.csv\" of the same run; "
       "nothing was converted", "in.csv\nsame.csv\n", "in.csv"},
      {"--output names a missing input by another path",
       [](const TempDir& dir) {
         return std::vector<std::string>{"-o", dir.File("sub/../in.csv"), dir.File("in.csv")};
       },
       {}, 2, "output file \"{D}/sub/../in.csv\" would replace input file \"{D}/in.csv\" of the same run; "
       "nothing was converted", "", nullptr},
      {"--output is /dev/stdout, and standard output appends to the input",
       [](const TempDir& dir) {
         WriteBytes(dir.File("in.csv"), kEarlier);
         return std::vector<std::string>{"-o", "/dev/stdout", dir.File("in.csv")};
       },
       {.standardOut = StandardOut::kAppendFile, .appendTo = "{D}/in.csv"}, 2,
       "output file \"/dev/stdout\" would replace input file \"{D}/in.csv\" of the same run; "
       "nothing was converted", "in.csv\n", "in.csv"},
  };
  // clang-format on
  CheckFaults(cases);
}

// What cannot reach the standard output is reported at the end, after every file
// is converted.
TEST(CliFault, AStandardOutputThatFailsIsReported) {
  auto twoInputs = [](const TempDir& dir) {
    WriteBytes(dir.File("a.csv"), kRecord);
    WriteBytes(dir.File("b.csv"), kRecord);
    return std::vector<std::string>{dir.File("a.csv"), dir.File("b.csv")};
  };
  auto list = [](const TempDir&) { return std::vector<std::string>{"--list"}; };
  auto standardInput = [](const TempDir&) { return std::vector<std::string>{"-"}; };
  auto help = [](const TempDir&) { return std::vector<std::string>{"--help"}; };
  auto preview = [](const TempDir& dir) {
    WriteBytes(dir.File("a.csv"), kRecord);
    return std::vector<std::string>{"--preview", dir.File("a.csv")};
  };
  const char* full = "Cannot write to standard output: No space left on device";
  const char* converted = "a-cas.csv\na.csv\nb-cas.csv\nb.csv\n";
  // clang-format off
  const std::vector<FaultCase> cases = {
      {"the paths, to a full disk", twoInputs, {.standardOut = StandardOut::kFull}, 1, full,
       converted, nullptr},
      {"the paths, to a reader that has gone", twoInputs,
       {.standardOut = StandardOut::kGonePipe}, 1, "Cannot write to standard output: Broken pipe",
       converted, nullptr},
      {"the paths, to a closed standard output", twoInputs,
       {.standardOut = StandardOut::kClosed}, 1,
       "Cannot write to standard output: Bad file descriptor", converted, nullptr},
      {"--list, to a full disk", list, {.standardOut = StandardOut::kFull}, 1, full, "", nullptr},
      {"--help, to a full disk", help, {.standardOut = StandardOut::kFull}, 1, full, "", nullptr},
      {"--help, to a closed standard output", help, {.standardOut = StandardOut::kClosed}, 1,
       "Cannot write to standard output: Bad file descriptor", "", nullptr},
      {"--preview, to a full disk", preview, {.standardOut = StandardOut::kFull}, 1, full,
       "a.csv\n", nullptr},
      {"\"-\", from a closed standard input", standardInput, {.closeStandardInput = true}, 1,
       "Cannot open input file \"standard input\": Bad file descriptor", "", nullptr},
  };
  // clang-format on
  CheckFaults(cases);
}

// Whether the permission cases can run: as root they need to become another user.
bool CanRunUnprivileged(std::string& why) {
  TempDir scratch;
  const Result probe = RunProgram(scratch, {"--version"}, {.unprivileged = true});
  if (probe.status == 0) return true;
  why = probe.status == kCannotDropPrivileges
            ? "running as root, and cannot become user 65534 to meet file permissions"
            : "user 65534 cannot run " + std::string(TANJOVA_CONVERT);
  return false;
}

TEST(CliFault, PermissionFailuresAreReportedAndLeaveTheEarlierOutput) {
  std::string why;
  if (!CanRunUnprivileged(why)) GTEST_SKIP() << why;
  // clang-format off
  const std::vector<FaultCase> cases = {
      {"the input may not be read",
       [](const TempDir& dir) {
         WriteBytes(dir.File("in.csv"), kRecord);
         std::filesystem::permissions(dir.File("in.csv"), std::filesystem::perms::none);
         return std::vector<std::string>{dir.File("in.csv")};
       },
       {.unprivileged = true}, 1, "Cannot open input file \"{D}/in.csv\": Permission denied",
       "in.csv\n", nullptr},
      {"the output's folder may not be written",
       [](const TempDir& dir) {
         std::filesystem::create_directory(dir.File("ro"));
         WriteBytes(dir.File("ro/in.csv"), kRecord);
         WriteBytes(dir.File("ro/in-cas.csv"), kEarlier);
         std::filesystem::permissions(dir.File("ro/in-cas.csv"), std::filesystem::perms(0666));
         std::filesystem::permissions(dir.File("ro"), std::filesystem::perms(0555));
         return std::vector<std::string>{dir.File("ro/in.csv")};
       },
       {.unprivileged = true}, 1,
       "Cannot create output file \"{D}/ro/in-cas.csv\": Permission denied",
       "ro/\nro/in-cas.csv\nro/in.csv\n", "ro/in-cas.csv"},
      {"a chosen output in a folder that may not be written",
       [](const TempDir& dir) {
         WriteBytes(dir.File("in.csv"), kRecord);
         std::filesystem::create_directory(dir.File("ro"));
         std::filesystem::permissions(dir.File("ro"), std::filesystem::perms(0555));
         return std::vector<std::string>{"-o", dir.File("ro/out.csv"), dir.File("in.csv")};
       },
       {.unprivileged = true}, 1,
       "Cannot create output file \"{D}/ro/out.csv\": Permission denied", "in.csv\nro/\n",
       nullptr},
      {"an output the user may not write, in a folder the user may write",
       [](const TempDir& dir) {
         WriteBytes(dir.File("in.csv"), kRecord);
         WriteBytes(dir.File("in-cas.csv"), kEarlier);
         std::filesystem::permissions(dir.File("in-cas.csv"), std::filesystem::perms(0444));
         std::filesystem::permissions(dir.path(), std::filesystem::perms(0777));
         return std::vector<std::string>{dir.File("in.csv")};
       },
       {.unprivileged = true}, 1,
       "Cannot replace output file \"{D}/in-cas.csv\": Permission denied", "in-cas.csv\nin.csv\n",
       "in-cas.csv"},
      // clang-format on
  };
  CheckFaults(cases);
}

bool IsCharacterDevice(const char* path) {
  struct stat status;
  return ::lstat(path, &status) == 0 && S_ISCHR(status.st_mode);
}

TEST(CliFault, DevicesAndPipesAreWrittenInPlace) {
  TempDir dir;
  TempDir scratch;
  WriteBytes(dir.File("in.csv"), kRecord);
  ASSERT_EQ(RunProgram(scratch, {"-o", dir.File("plain.csv"), dir.File("in.csv")}).status, 0);
  const std::string converted = ReadBytes(dir.File("plain.csv"));

  // A pipe first: a program that renamed its output onto the name would replace the
  // pipe here rather than a device below.
  const std::string pipe = dir.File("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const Result toPipe = RunProgram(scratch, {"-o", pipe, dir.File("in.csv")});
  std::string received(4096, '\0');
  const ssize_t got = ::read(reader, received.data(), received.size());
  ::close(reader);
  received.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  EXPECT_EQ(toPipe.status, 0);
  EXPECT_EQ(toPipe.out, pipe + "\n");
  EXPECT_EQ(toPipe.err, "");
  EXPECT_EQ(received, converted);
  struct stat status;
  ASSERT_EQ(::lstat(pipe.c_str(), &status), 0);
  ASSERT_TRUE(S_ISFIFO(status.st_mode)) << "the pipe was replaced; the devices are not tried";

  if (!IsCharacterDevice("/dev/null") || !IsCharacterDevice("/dev/full")) {
    GTEST_SKIP() << "/dev/null or /dev/full is missing";
  }
  const Result toNull = RunProgram(scratch, {"-o", "/dev/null", dir.File("in.csv")});
  EXPECT_EQ(toNull.status, 0);
  EXPECT_EQ(toNull.out, "/dev/null\n");
  EXPECT_EQ(toNull.err, "");
  EXPECT_TRUE(IsCharacterDevice("/dev/null"));

  // A full disk.
  const Result toFull = RunProgram(scratch, {"-o", "/dev/full", dir.File("in.csv")});
  EXPECT_EQ(toFull.status, 1);
  EXPECT_EQ(toFull.out, "");
  EXPECT_EQ(toFull.err, std::string(kProgram) +
                            "Cannot write output file \"/dev/full\": No space left on device\n");
  EXPECT_TRUE(IsCharacterDevice("/dev/full"));
  EXPECT_EQ(FolderListing(dir.path()), "in.csv\npipe\nplain.csv\n");
}

// Names of open descriptors are written to the descriptor as it is, as "-" is: an
// appending standard output keeps what it held. A link whose target does not exist
// yet is followed as a shell redirection follows it.
TEST(CliFault, OutputNamesAreFollowedAsAShellRedirectionFollowsThem) {
  TempDir dir;
  TempDir scratch;
  WriteBytes(dir.File("in.csv"), kRecord);
  ASSERT_EQ(RunProgram(scratch, {"-o", dir.File("plain.csv"), dir.File("in.csv")}).status, 0);
  const std::string converted = ReadBytes(dir.File("plain.csv"));

  for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
    SCOPED_TRACE(name);
    WriteBytes(dir.File("log.txt"), kEarlier);
    const Result result =
        RunProgram(scratch, {"-o", name, dir.File("in.csv")},
                   {.standardOut = StandardOut::kAppendFile, .appendTo = dir.File("log.txt")});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(ReadBytes(dir.File("log.txt")), kEarlier + converted + name + "\n");
  }

  std::filesystem::create_symlink("target.csv", dir.File("link.csv"));
  const Result viaLink = RunProgram(scratch, {"-o", dir.File("link.csv"), dir.File("in.csv")});
  EXPECT_EQ(viaLink.status, 0);
  EXPECT_EQ(viaLink.out, dir.File("link.csv") + "\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.csv")));
  EXPECT_EQ(ReadBytes(dir.File("target.csv")), converted);
  EXPECT_EQ(FolderListing(dir.path()), "in.csv\nlink.csv\nlog.txt\nplain.csv\ntarget.csv\n");
}

// A replaced output is a new file with the old one's mode and group; a new output
// has the mode that the umask leaves.
TEST(CliFault, AReplacedOutputKeepsItsModeAndGroup) {
  TempDir dir;
  TempDir scratch;
  WriteBytes(dir.File("in.csv"), kRecord);
  WriteBytes(dir.File("in-cas.csv"), kEarlier);
  ASSERT_EQ(::chmod(dir.File("in-cas.csv").c_str(), 0640), 0);
  // As root the group can be any; otherwise the user's own.
  const gid_t group = ::geteuid() == 0 ? kUnprivilegedId : ::getegid();
  ASSERT_EQ(::chown(dir.File("in-cas.csv").c_str(), static_cast<uid_t>(-1), group), 0);
  ASSERT_EQ(RunProgram(scratch, {dir.File("in.csv")}).status, 0);
  struct stat status;
  ASSERT_EQ(::stat(dir.File("in-cas.csv").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(status.st_gid, group);
  EXPECT_NE(ReadBytes(dir.File("in-cas.csv")), kEarlier);

  const mode_t umask = ::umask(022);
  ::umask(umask);
  ASSERT_EQ(RunProgram(scratch, {"-o", dir.File("new.csv"), dir.File("in.csv")}).status, 0);
  ASSERT_EQ(::stat(dir.File("new.csv").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0666u & ~umask);
}

// Whether the process has opened `count` descriptors or more.
bool HasDescriptors(pid_t process, int count) {
  const std::string folder = "/proc/" + std::to_string(process) + "/fd";
  std::error_code error;
  int seen = 0;
  for (auto it = std::filesystem::directory_iterator(folder, error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    ++seen;
  }
  return seen >= count;
}

// A signal in the middle of a file leaves neither the output nor a temporary file,
// and the program ends by that signal.
TEST(CliFault, ASignalLeavesNoTemporaryFile) {
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGKILL}) {
    SCOPED_TRACE(strsignal(signalNumber));
    TempDir dir;
    TempDir scratch;
    // The input is a FIFO that stays open: the program waits for more lines, with its
    // output begun, until the signal comes.
    const std::string input = dir.File("in.csv");
    ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
    int writer = -1;
    const Result result = RunProgram(
        scratch, {input}, {.whileRunning = [&](pid_t program) {
          writer = ::open(input.c_str(), O_WRONLY | O_CLOEXEC);
          const std::string records = ManyRecords(1000);
          EXPECT_EQ(::write(writer, records.data(), records.size()),
                    static_cast<ssize_t>(records.size()));
          // Standard streams, the input and the output: then the output is begun.
          for (int wait = 0; wait < 1000 && !HasDescriptors(program, 5); ++wait) ::usleep(10000);
          EXPECT_TRUE(HasDescriptors(program, 5)) << "the output was not begun within 10 s";
          ::kill(program, signalNumber);
        }});
    ::close(writer);
    EXPECT_EQ(result.status, 128 + signalNumber);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(FolderListing(dir.path()), "in.csv\n");
  }
}

// The named kind of temporary file (where the file system has no nameless one) under
// the same signals: the handler removes it before the process ends by the signal.
TEST(CliFault, ASignalRemovesANamedTemporaryFile) {
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signalNumber));
    TempDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      tanjova::InstallSignalCleanup();
      tanjova::OutputFile output(tanjova::OutputFile::Temporary::kNamed);
      if (!output.CreateReplacing(dir.File("out.csv")) || !output.Write("P1,1,2,3\r\n")) {
        ::_exit(10);
      }
      // The temporary file is there, under a name of its own, until the signal.
      if (FolderListing(dir.path()).empty()) ::_exit(11);
      ::raise(signalNumber);
      ::_exit(12);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signalNumber);
    EXPECT_EQ(FolderListing(dir.path()), "");
  }
}

// Whatever the bytes, every comment line and every record of four or more fields gives
// one output line, and nothing else does; what is suspect is named on standard error.
TEST(CliFault, HostileContentConvertsLineForLine) {
  TempDir dir;
  TempDir scratch;
  // The lines of two plain records, to build the expected output from.
  WriteBytes(dir.File("plain.csv"), "P1,100.3436,5.4206,4.85\nZ,0,0,0\n");
  ASSERT_EQ(RunProgram(scratch, {"-o", dir.File("plain-out.csv"), dir.File("plain.csv")}).status,
            0);
  const std::string plain = ReadBytes(dir.File("plain-out.csv"));
  const std::size_t split = plain.find("\r\n") + 2;
  // "P1,<x>,<y>,4.8500000" and ",<x>,<y>," of the point 0, 0.
  const std::string p1 = plain.substr(0, split - 2);
  const std::string zero = plain.substr(split + 1, plain.rfind(',') - split);
  std::filesystem::remove(dir.File("plain.csv"));
  std::filesystem::remove(dir.File("plain-out.csv"));

  const std::string hugeField(100u << 20, 'x');
  struct ContentCase {
    const char* what;
    std::string input;
    std::string output;
    std::vector<std::string> warnings;  // after "tanjova-convert: FILE: warning: "
  };
  const ContentCase cases[] = {
      {"an empty file", "", "", {}},
      {"only comments",
       "# one\r\n#two\n#\n#\tlast without line end",
       "# one\r\n#two\r\n#\r\n#\tlast without line end\r\n",
       {}},
      {"NUL bytes",
       std::string("P\0 1,100.3436,5.4206,4.85\n#\0\n\0\0\0\n\0,\0,\0\n"sv),
       std::string("P\0 1"sv) + p1.substr(2) + "\r\n" + std::string("#\0\r\n"sv),
       {"2 lines were passed over (lines 3, 4): fewer than four fields; a point without a height "
        "needs an empty fourth field, as in P1,101.5,3.5,"}},
      {"a single line of 100 MiB",
       "P1,100.3436,5.4206,4.85," + hugeField + "\n",
       p1 + "," + hugeField + "\r\n",
       {}},
      {"a line of a million commas",
       std::string(1000000, ','),
       ",,,0.0000000," + std::string(999996, ',') + "\r\n",
       {"1 record has no number in X or Y (line 1): both coordinate fields are left empty; if "
        "line 1 is a header line, skip it: --header 1, or the window's Header box"}},
      {"numbers beyond range, signed zero, inf, nan and hexadecimal",
       "A,1e400,-0,1e400\nB,inf,nan,-0\nC,0x10,-1e400,0x10\nD,-0,+0,nan\n",
       "A,,,0.0000000\r\nB,,,-0.0000000\r\nC,,,0.0000000\r\nD" + zero + "0.0000000\r\n",
       {"3 records have no number in X or Y (lines 1, 2, 3): both coordinate fields are left "
        "empty",
        "1 record lies outside Peninsular Malaysia (line 4)"}},
  };
  for (const ContentCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(dir.File("in.csv"), c.input);
    // Memory of about twice the longest line, with room for the program itself: the
    // 100 MiB line converts within 448 MiB of address space (of which PROJ's libraries,
    // mapped by every run, take some 40 MiB).
    const Result result =
        RunProgram(scratch, {dir.File("in.csv")},
                   {.memoryLimit = kMemoryLimitsWork ? rlim_t{448} << 20 : RLIM_INFINITY});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, dir.File("in-cas.csv") + "\n");
    std::string err;
    for (const std::string& warning : c.warnings) {
      err += std::string(kProgram) + dir.File("in.csv") + ": warning: " + warning + "\n";
    }
    EXPECT_EQ(result.err, err);
    EXPECT_TRUE(SameBytes(ReadBytes(dir.File("in-cas.csv")), c.output));
    EXPECT_EQ(FolderListing(dir.path()), "in-cas.csv\nin.csv\n");
    std::filesystem::remove(dir.File("in-cas.csv"));
  }
}

// The layer formats (written by GDAL under temporary names, a Shapefile as five files):
// a failure part way, a folder that may not be written or a signal leaves the earlier
// output with all its sidecars as it was, and nothing else.
struct LayerFault {
  const char* format;
  std::vector<const char*> earlier;  // the earlier output's files, each holding kEarlier
  rlim_t partWay;                    // a file size limit the output passes part way
};

const LayerFault kLayerFaults[] = {
    {"gpkg", {"in-cas.gpkg"}, 400000},
    {"shp", {"in-cas.shp", "in-cas.shx", "in-cas.dbf", "in-cas.prj", "in-cas.cpg"}, 100000},
    {"dxf", {"in-cas.dxf"}, 100000},
    {"xlsx", {"in-cas.xlsx"}, 20000},  // written whole, compressed, at the end
};

// The folder's listing once the run is over: the input and the earlier files.
std::string LayerListing(const LayerFault& fault, const char* input = "in.csv") {
  std::vector<std::string> names(fault.earlier.begin(), fault.earlier.end());
  names.emplace_back(input);
  std::sort(names.begin(), names.end());
  std::string text;
  for (const std::string& name : names) text += name + "\n";
  return text;
}

void ArrangeLayerFault(const TempDir& dir, const LayerFault& fault, int records) {
  WriteBytes(dir.File("in.csv"), ManyRecords(records));
  for (const char* name : fault.earlier) WriteBytes(dir.File(name), kEarlier);
}

void CheckEarlierLayer(const TempDir& dir, const LayerFault& fault) {
  for (const char* name : fault.earlier) EXPECT_EQ(ReadBytes(dir.File(name)), kEarlier) << name;
}

TEST(CliFault, AnUnfinishedLayerLeavesTheEarlierOutputAndNothingElse) {
  std::string why;
  const bool unprivileged = CanRunUnprivileged(why);
  for (const LayerFault& fault : kLayerFaults) {
    SCOPED_TRACE(fault.format);
    {
      SCOPED_TRACE("a write fails part way through (file size limit)");
      TempDir dir;
      TempDir scratch;
      ArrangeLayerFault(dir, fault, 20000);
      const Result result = RunProgram(scratch, {"--format", fault.format, dir.File("in.csv")},
                                       {.fileSizeLimit = fault.partWay});
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.err.rfind(std::string(kProgram) + "Cannot write output file \"" +
                                     dir.File("in-cas.") + fault.format + "\": ",
                                 0),
                0u)
          << result.err;
      EXPECT_EQ(TreeListing(dir.path()), LayerListing(fault));
      CheckEarlierLayer(dir, fault);
    }
    if (unprivileged) {
      SCOPED_TRACE("the output's folder may not be written");
      TempDir dir;
      TempDir scratch;
      std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
      ArrangeLayerFault(dir, fault, 10);
      std::filesystem::permissions(dir.path(), std::filesystem::perms(0555));
      const Result result = RunProgram(scratch, {"--format", fault.format, dir.File("in.csv")},
                                       {.unprivileged = true});
      std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.err, std::string(kProgram) + "Cannot create output file \"" +
                                dir.File("in-cas.") + fault.format + "\": Permission denied\n");
      EXPECT_EQ(TreeListing(dir.path()), LayerListing(fault));
      CheckEarlierLayer(dir, fault);
    }
    for (int signalNumber : {SIGINT, SIGTERM}) {
      SCOPED_TRACE(strsignal(signalNumber));
      TempDir dir;
      TempDir scratch;
      for (const char* name : fault.earlier) WriteBytes(dir.File(name), kEarlier);
      // The input is a FIFO that stays open: the program waits for more lines, with its
      // output begun, until the signal comes.
      const std::string input = dir.File("in.csv");
      ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
      int writer = -1;
      const Result result = RunProgram(
          scratch, {"--format", fault.format, input}, {.whileRunning = [&](pid_t program) {
            writer = ::open(input.c_str(), O_WRONLY | O_CLOEXEC);
            // More than the sample of the input that the program reads before it begins.
            const std::string records = ManyRecords(80000);
            EXPECT_EQ(::write(writer, records.data(), records.size()),
                      static_cast<ssize_t>(records.size()));
            // The temporary files are there once the folder holds more than it did.
            const std::size_t before = fault.earlier.size() + 1;
            // (A workbook is written only at the end: the signal finds it in memory.)
            const int waits = std::string_view(fault.format) == "xlsx" ? 0 : 1000;
            for (int wait = 0; wait < waits; ++wait) {
              std::size_t count = 0;
              for ([[maybe_unused]] const auto& entry :
                   std::filesystem::directory_iterator(dir.path())) {
                ++count;
              }
              if (count > before) break;
              ::usleep(10000);
            }
            ::usleep(100000);
            ::kill(program, signalNumber);
          }});
      ::close(writer);
      EXPECT_EQ(result.status, 128 + signalNumber);
      EXPECT_EQ(TreeListing(dir.path()), LayerListing(fault));
      CheckEarlierLayer(dir, fault);
    }
  }
}

// A DXF is composed as it closes (its header, the entities held aside, its trailer) and
// its labels are rewritten after: a file size limit at any point of that end fails with
// the reason and leaves nothing, or the drawing is written whole.
TEST(CliFault, ADrawingStoppedAnywhereInItsEndLeavesNothing) {
  TempDir dir;
  TempDir scratch;
  WriteBytes(dir.File("in.csv"), ManyRecords(500));
  ASSERT_EQ(RunProgram(scratch, {"--format", "dxf", dir.File("in.csv")}).status, 0);
  const std::string drawing = ReadBytes(dir.File("in-cas.dxf"));
  std::filesystem::remove(dir.File("in-cas.dxf"));
  // The entities held aside take some nine tenths of the drawing; the steps are finer
  // than its header.
  for (rlim_t limit = drawing.size() * 8 / 10; limit < drawing.size() + 2000; limit += 1000) {
    SCOPED_TRACE(limit);
    const Result result =
        RunProgram(scratch, {"--format", "dxf", dir.File("in.csv")}, {.fileSizeLimit = limit});
    if (result.status == 0) {
      EXPECT_TRUE(ReadBytes(dir.File("in-cas.dxf")) == drawing);
      std::filesystem::remove(dir.File("in-cas.dxf"));
      continue;
    }
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind(std::string(kProgram) + "Cannot write output file \"" +
                                   dir.File("in-cas.dxf") + "\": ",
                               0),
              0u)
        << result.err;
    EXPECT_EQ(TreeListing(dir.path()), "in.csv\n");
  }
}

TEST(CliFault, LayerFormatsAreNotWrittenToTheStandardOutput) {
  TempDir dir;
  TempDir scratch;
  WriteBytes(dir.File("in.csv"), kRecord);
  for (const char* format : {"gpkg", "shp", "dxf", "xlsx"}) {
    const Result result = RunProgram(scratch, {"--format", format, "-o", "-", dir.File("in.csv")});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, std::string(kProgram) + "--format " + format +
                              " is written to files only, not to the standard output; name a "
                              "file (-o) or a folder (--output-dir)\n");
    EXPECT_EQ(result.out, "");
  }
  EXPECT_EQ(FolderListing(dir.path()), "in.csv\n");
}

// A program installed without its formats module still converts to CSV, and says what
// it lacks for the others.
TEST(CliFault, AMissingFormatsModuleIsNamedAndNothingIsWritten) {
  TempDir dir;
  TempDir bin;
  const std::string program = bin.File("tanjova-convert");
  std::filesystem::copy_file(TANJOVA_CONVERT, program);
  std::filesystem::permissions(program, std::filesystem::perms(0755));
  WriteBytes(dir.File("in.csv"), kRecord);
  const std::string command = program + " --format gpkg " + dir.File("in.csv") + " 2>" +
                              dir.File("err") + "; echo $? >" + dir.File("status");
  ASSERT_GE(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadBytes(dir.File("status")), "1\n");
  EXPECT_EQ(ReadBytes(dir.File("err")),
            std::string(kProgram) +
                "Writing a GeoPackage needs the GDAL formats module (tanjova_gdal.so), which is "
                "not installed with this program\n");
  const std::string csv = program + " " + dir.File("in.csv") + " 2>/dev/null";
  EXPECT_EQ(std::system(csv.c_str()), 0);
  EXPECT_EQ(FolderListing(dir.path()), "err\nin-cas.csv\nin.csv\nstatus\n");
}

// A program installed without its PROJ module still converts between our own systems,
// and names the module for the runs that need PROJ alone: EPSG systems and the
// definition texts; a module that does not load is named by its path.
TEST(CliFault, AMissingProjModuleIsNamedForTheRunsThatNeedIt) {
  TempDir dir;
  TempDir install;  // the program in a/bin/, its modules' folder lib/tanjova/ empty
  TempDir scratch;
  std::filesystem::create_directories(install.File("a/bin"));
  std::filesystem::create_directories(install.File("lib/tanjova"));
  RunOptions options;
  options.program = install.File("a/bin/tanjova-convert");
  std::filesystem::copy_file(TANJOVA_CONVERT, options.program);
  std::filesystem::permissions(options.program, std::filesystem::perms(0755));
  WriteBytes(dir.File("in.csv"), kRecord);
  const std::string missing =
      " needs the PROJ module (tanjova_proj.so), which is not installed with this program\n";
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"-t", "EPSG:3380", dir.File("in.csv")}, 2, "--to: EPSG:3380" + missing},
      {{"-f", "epsg:4326", dir.File("in.csv")}, 2, "--from: EPSG:4326" + missing},
      {{"--print-crs", "EPSG:3380"}, 2, "--print-crs: EPSG:3380" + missing},
      {{"--print-crs", "GDM2000", "--crs-format", "wkt2"}, 1, "Writing GDM2000 as wkt2" + missing},
      {{"--prj", "-o", dir.File("out.csv"), dir.File("in.csv")},
       1,
       "Writing GDM2000 / Cassini-Soldner Geocentric Pulau Pinang (2009 origin) as esri" + missing},
  };
  for (const Case& c : cases) {
    const Result result = RunProgram(scratch, c.arguments, options);
    EXPECT_EQ(result.status, c.status) << c.arguments[0];
    EXPECT_EQ(result.err, std::string(kProgram) + c.err);
  }
  // The --prj run's output is complete; its .prj is what is missing.
  EXPECT_EQ(FolderListing(dir.path()), "in.csv\nout.csv\n");

  // Our own systems, and our own PROJ string, need no PROJ.
  EXPECT_EQ(RunProgram(scratch, {"-o", dir.File("out.csv"), dir.File("in.csv")}, options).status,
            0);
  const Result proj =
      RunProgram(scratch, {"--print-crs", "GDM2000", "--crs-format", "proj"}, options);
  EXPECT_EQ(proj.status, 0);
  EXPECT_EQ(proj.out.rfind("+proj=", 0), 0u) << proj.out;
  EXPECT_EQ(FolderListing(dir.path()), "in.csv\nout.csv\n");

  WriteBytes(install.File("lib/tanjova/tanjova_proj.so"), "not a shared object\n");
  const Result broken = RunProgram(scratch, {"-t", "EPSG:3380", dir.File("in.csv")}, options);
  EXPECT_EQ(broken.status, 2);
  EXPECT_EQ(broken.err.rfind(
                std::string(kProgram) + "--to: EPSG:3380 needs the PROJ module, and \"" +
                    install.File("a/bin/../../lib/tanjova/tanjova_proj.so") + "\" does not load: ",
                0),
            0u)
      << broken.err;
}

}  // namespace
