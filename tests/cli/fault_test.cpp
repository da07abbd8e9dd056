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

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

struct RunOptions {
  bool unprivileged = false;             // as another user when running as root
  rlim_t fileSizeLimit = RLIM_INFINITY;  // ulimit -f, in bytes
};

// Runs the program with its output and error streams in files of `scratch`.
Result RunProgram(const TempDir& scratch, const std::vector<std::string>& arguments,
                  const RunOptions& options = {}) {
  const std::string outPath = scratch.File("stdout");
  const std::string errPath = scratch.File("stderr");
  const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  std::vector<char*> argv;
  std::string program = TANJOVA_CONVERT;
  argv.push_back(program.data());
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    std::signal(SIGXFSZ, SIG_DFL);
    if (options.fileSizeLimit != RLIM_INFINITY) {
      const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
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
  ::close(out);
  ::close(err);
  int raw = 0;
  ::waitpid(child, &raw, 0);
  Result result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  result.out = ReadBytes(outPath);
  result.err = ReadBytes(errPath);
  return result;
}

// Every path under `folder`, sorted, folders with a trailing "/".
std::string TreeListing(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    std::string name = std::filesystem::relative(entry.path(), folder).string();
    if (entry.is_directory()) name += "/";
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
  const char* message;  // the one line on standard error, "{D}" for the folder
  const char* files;    // every path in the folder afterwards
  const char* earlier;  // a file that must still hold kEarlier, or null
};

void CheckFaults(const std::vector<FaultCase>& cases) {
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    TempDir scratch;
    // Open to the unprivileged user; the cases close what they need closed.
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
    const std::vector<std::string> arguments = c.arrange(dir);
    const Result result = RunProgram(scratch, arguments, c.options);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, std::string(kProgram) + InFolder(c.message, dir) + "\n");
    EXPECT_EQ(TreeListing(dir.path()), c.files);
    if (c.earlier != nullptr) {
      EXPECT_EQ(ReadBytes(dir.File(c.earlier)), kEarlier);
    }
    // Let the folder be removed whoever runs the tests.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
      if (entry.is_directory())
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
      // clang-format on
  };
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
       zero + "0.0000000," + std::string(999996, ',') + "\r\n",
       {"1 record has no number in X or Y (line 1); if line 1 is a header line, skip it: "
        "--header 1, or the window's Header box"}},
      {"numbers beyond range, signed zero, inf, nan and hexadecimal",
       "A,1e400,-0,1e400\nB,inf,nan,-0\nC,0x10,-1e400,0x10\nD,-0,+0,nan\n",
       "A" + zero + "0.0000000\r\nB" + zero + "-0.0000000\r\nC" + zero + "0.0000000\r\nD" + zero +
           "0.0000000\r\n",
       {"3 records have no number in X or Y (lines 1, 2, 3); if line 1 is a header line, skip it: "
        "--header 1, or the window's Header box",
        "1 record lies outside Peninsular Malaysia (line 4)"}},
  };
  for (const ContentCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(dir.File("in.csv"), c.input);
    const Result result = RunProgram(scratch, {dir.File("in.csv")});
    EXPECT_EQ(result.status, 0);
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

}  // namespace
