// A worker of a conversion in chunks that runs out of memory part way through its
// chunk. This program replaces the allocation functions so that large allocations
// fail on the job's worker threads when a test asks for it; it is a program of its
// own so that no other test runs under them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <thread>

#include "job/convert_job.h"
#include "job/job_settings.h"
#include "quiet_view.h"
#include "temp_dir.h"

using namespace tanjova;

namespace {

// Allocations of at least this many bytes fail on every thread that does not allocate
// freely; the largest size_t: none fails.
std::atomic<std::size_t> g_failingSize{std::numeric_limits<std::size_t>::max()};
thread_local bool t_allocatesFreely = false;

// Not inlined either, for the same reason as operator delete below.
[[gnu::noinline]] void* Allocate(std::size_t bytes) {
  if (bytes >= g_failingSize.load(std::memory_order_relaxed) && !t_allocatesFreely) {
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(bytes == 0 ? 1 : bytes)) return memory;
  throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t bytes) noexcept {
  try {
    return Allocate(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// For its lifetime, allocations of `bytes` or more fail on every other thread, except
// on those that call AllocateFreely.
class LargeAllocationsFailElsewhere {
 public:
  explicit LargeAllocationsFailElsewhere(std::size_t bytes) {
    t_allocatesFreely = true;
    g_failingSize.store(bytes);
  }
  ~LargeAllocationsFailElsewhere() {
    g_failingSize.store(std::numeric_limits<std::size_t>::max());
    t_allocatesFreely = false;
  }
  static void AllocateFreely() { t_allocatesFreely = true; }
};

}  // namespace

void* operator new(std::size_t bytes) { return Allocate(bytes); }
void* operator new[](std::size_t bytes) { return Allocate(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  return AllocateOrNull(bytes);
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
  return AllocateOrNull(bytes);
}
// Not inlined: g++ would take the free() of memory from operator new for a mismatch.
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete[](void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}

namespace {

// Lists no records, so that the job converts in chunks.
class View : public QuietView {
 public:
  View() : QuietView(false) {}
};

// The first `lines` lines of `text`, whose lines end in CR LF.
std::string FirstLines(const std::string& text, std::int64_t lines) {
  std::size_t end = 0;
  for (std::int64_t i = 0; i < lines; ++i) end = text.find("\r\n", end) + 2;
  return text.substr(0, end);
}

class WorkerMemoryTest : public ::testing::Test {
 protected:
  JobSettings settings;
  TempDir dir;
};

// Records of one length, and in their midst one whose extra field is far larger than
// the worker's room for a chunk's output, so that the worker converting that chunk
// fails after converting the lines before it. Into a file, which can still be taken
// back, the job is done again on the calling thread (where memory does not run out
// here) and converts: the output is the whole output and no temporary file is left.
// Into a pipe, written as it comes, the job fails with the message of the failing
// chunk's first line; what went out before it is the output of every earlier line and
// nothing of that chunk.
TEST_F(WorkerMemoryTest, AWorkerOutOfMemoryFallsBackToOneThreadOrWritesNothingOfItsChunk) {
  constexpr int kRecords = 3000;
  constexpr int kLargeLine = 1000;  // counted from 1
  constexpr std::size_t kLargeField = std::size_t{256} << 10;
  const JobThreading chunked{.workers = 2, .chunkBytes = 4096, .minimumInputBytes = 0};
  std::string input;
  for (int line = 1; line <= kRecords; ++line) {
    char record[64];
    std::snprintf(record, sizeof record, "P%05d,100.%06d,5.%06d,1.5", line, line * 97 % 1000000,
                  line * 89 % 1000000);
    input += record;
    if (line == kLargeLine) input += "," + std::string(kLargeField, 'x');
    input += '\n';
  }
  const std::size_t recordBytes = input.find('\n') + 1;
  WriteBytes(dir.File("in.csv"), input);
  settings.inputPath = dir.File("in.csv");

  View whole;
  ASSERT_TRUE(RunConvertJobTo(settings, whole, dir.File("whole.csv"), chunked)) << whole.failure;
  const std::string output = ReadBytes(dir.File("whole.csv"));
  std::filesystem::remove(dir.File("whole.csv"));
  ASSERT_EQ(FirstLines(output, kRecords), output) << "one output line per input line";

  WriteBytes(dir.File("out.csv"), "earlier output\n");
  View toFile;
  {
    const LargeAllocationsFailElsewhere failing(kLargeField / 2);
    EXPECT_TRUE(RunConvertJobTo(settings, toFile, dir.File("out.csv"), chunked)) << toFile.failure;
  }
  EXPECT_TRUE(ReadBytes(dir.File("out.csv")) == output) << "the whole output, once";
  EXPECT_EQ(FolderListing(dir.path()), "in.csv\nout.csv\n");

  // Into a pipe, written as it comes: what arrives stops before the failing chunk.
  int pipe[2];
  ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
  std::string received;
  received.reserve(output.size());
  std::thread reader([&] {
    LargeAllocationsFailElsewhere::AllocateFreely();
    char piece[65536];
    for (ssize_t got; (got = ::read(pipe[0], piece, sizeof piece)) > 0;) {
      received.append(piece, static_cast<std::size_t>(got));
    }
  });
  View toPipe;
  {
    const LargeAllocationsFailElsewhere failing(kLargeField / 2);
    EXPECT_FALSE(RunConvertJobTo(settings, toPipe, "/dev/fd/" + std::to_string(pipe[1]), chunked));
  }
  ::close(pipe[1]);
  reader.join();
  ::close(pipe[0]);
  // The chunks' memory, not one line's, ran out: "Not enough memory to convert "in.csv"
  // in chunks on 2 threads (the chunk from line N); ...", N the failing chunk's first line.
  const std::string before = "Not enough memory to convert \"" + dir.File("in.csv") +
                             "\" in chunks on 2 threads (the "
                             "chunk from line ";
  const std::string after = "); on one processor it takes less (taskset -c 0)";
  const std::string& message = toPipe.failure;
  ASSERT_TRUE(message.starts_with(before) && message.ends_with(after)) << message;
  std::int64_t chunkStart = 0;
  const char* number = message.data() + before.size();
  const char* numberEnd = message.data() + message.size() - after.size();
  ASSERT_EQ(std::from_chars(number, numberEnd, chunkStart).ptr, numberEnd) << message;
  EXPECT_LT(chunkStart, kLargeLine) << "lines before it in its chunk";
  EXPECT_GT(chunkStart,
            kLargeLine - static_cast<std::int64_t>(chunked.chunkBytes / recordBytes) - 2)
      << "within a chunk's length of it";
  EXPECT_TRUE(received == FirstLines(output, chunkStart - 1))
      << received.size() << " bytes arrived, " << FirstLines(output, chunkStart - 1).size()
      << " expected";
}

}  // namespace
