// The checks across a run's files, with the file system's look-ups counted. This program
// puts its own stat() in front of the C library's (it counts, then asks the system), so
// it is a program of its own: no other test runs under it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "cli/same_file.h"
#include "temp_dir.h"

namespace {
std::atomic<long> g_lookups{0};
}  // namespace

extern "C" int stat(const char* path, struct stat* status) noexcept {
  ++g_lookups;
  return ::fstatat(AT_FDCWD, path, status, 0);
}

using namespace tanjova;

namespace {

// The file system's look-ups a call makes.
template <typename Call>
long LookupsOf(Call call) {
  const long before = g_lookups.load();
  call();
  return g_lookups.load() - before;
}

// A run of many inputs is checked with a look-up or two per file, whatever their
// number: each check grows with the inputs, not with their square (a run of thousands
// of inputs would otherwise wait minutes before its first conversion). The answers are
// those of the files: none here, then the clash placed last.
TEST(SameFile, EachCheckLooksEveryFileUpOnce) {
  TempDir dir;
  for (const std::size_t count : {10u, 400u}) {
    std::vector<std::string> inputs, outputs;
    for (std::size_t i = 0; i < count; ++i) {
      inputs.push_back(dir.File("in" + std::to_string(i) + ".csv"));
      WriteBytes(inputs.back(), "P1,100.3,5.4,1\n");
      outputs.push_back(dir.File("out" + std::to_string(i) + ".csv"));
    }
    // At most two look-ups a file: one for the output, one for its input.
    const long most = 2 * static_cast<long>(count);
    std::optional<OutputOverInput> over;
    std::optional<SharedOutput> shared;
    EXPECT_LE(LookupsOf([&] { over = FindOutputOverInput(outputs, inputs); }), most) << count;
    EXPECT_FALSE(over);
    EXPECT_LE(LookupsOf([&] { shared = FindSharedOutput(outputs, inputs); }), most) << count;
    EXPECT_FALSE(shared);

    // The last output over the first input; the last output shared with the first.
    std::vector<std::string> overFirst = outputs;
    overFirst.back() = inputs.front();
    EXPECT_LE(LookupsOf([&] { over = FindOutputOverInput(overFirst, inputs); }), most) << count;
    ASSERT_TRUE(over);
    EXPECT_EQ(over->input, inputs.front());
    std::vector<std::string> sharedFirst = outputs;
    sharedFirst.back() = outputs.front();
    EXPECT_LE(LookupsOf([&] { shared = FindSharedOutput(sharedFirst, inputs); }), most) << count;
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->firstInput, inputs.front());
    EXPECT_EQ(shared->secondInput, inputs.back());
  }
}

}  // namespace
