// The job against outputs that are not plain files. The command line's fault table
// (tests/cli/fault_test.cpp) covers bad inputs and failing folders end to end.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "job/convert_job.h"
#include "job/job_settings.h"
#include "quiet_view.h"
#include "temp_dir.h"

using namespace tanjova;

namespace {

// Renaming a finished file onto a pipe's or a device's name would replace the pipe or
// the device (for root, /dev/null itself): such an output is written in place.
TEST(OutputFault, APipeNamedAsOutputIsWrittenInPlace) {
  TempDir dir;
  WriteBytes(dir.File("in.csv"), "# pipe\nP1,100.3436,5.4206,4.85\n");
  JobSettings settings;
  settings.inputPath = dir.File("in.csv");
  QuietView view;
  ASSERT_TRUE(RunConvertJobTo(settings, view, dir.File("plain.csv")));

  const std::string pipe = dir.File("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // A reader keeps the job's open from waiting; the output fits in the pipe's buffer.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(RunConvertJobTo(settings, view, pipe)) << view.failure;
  EXPECT_EQ(view.shown, pipe);
  std::string received(4096, '\0');
  const ssize_t got = ::read(reader, received.data(), received.size());
  ::close(reader);
  received.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  EXPECT_EQ(received, ReadBytes(dir.File("plain.csv")));

  struct stat after;
  ASSERT_EQ(::lstat(pipe.c_str(), &after), 0);
  EXPECT_TRUE(S_ISFIFO(after.st_mode));
  EXPECT_EQ(FolderListing(dir.path()), "in.csv\npipe\nplain.csv\n");
}

// Renaming the finished file onto a link's name would replace the link (for root,
// -o /dev/stdout would replace that link): the file it leads to is replaced instead.
TEST(OutputFault, ALinkNamedAsOutputStaysAndItsFileIsReplaced) {
  TempDir dir;
  WriteBytes(dir.File("in.csv"), "P1,100.3436,5.4206,4.85\n");
  JobSettings settings;
  settings.inputPath = dir.File("in.csv");
  QuietView view;
  ASSERT_TRUE(RunConvertJobTo(settings, view, dir.File("plain.csv")));

  std::filesystem::create_directory(dir.File("real"));
  WriteBytes(dir.File("real/target.csv"), "earlier output\n");
  std::filesystem::create_symlink("real/target.csv", dir.File("link.csv"));
  EXPECT_TRUE(RunConvertJobTo(settings, view, dir.File("link.csv"))) << view.failure;
  EXPECT_EQ(view.shown, dir.File("link.csv"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.csv")));
  EXPECT_EQ(ReadBytes(dir.File("real/target.csv")), ReadBytes(dir.File("plain.csv")));
  EXPECT_EQ(FolderListing(dir.path()), "in.csv\nlink.csv\nplain.csv\nreal\n");
  EXPECT_EQ(FolderListing(dir.path() / "real"), "target.csv\n");
}

}  // namespace
