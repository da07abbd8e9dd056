#include "formats/line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "temp_dir.h"

using namespace tanjova;

namespace {

std::vector<std::string> ReadAll(const std::string& path, std::size_t bufferSize) {
  LineReader reader(bufferSize);
  EXPECT_TRUE(reader.Open(path));
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.ReadLine(line)) lines.emplace_back(line);
  EXPECT_EQ(reader.error(), 0);
  EXPECT_EQ(reader.linesRead(), static_cast<std::int64_t>(lines.size()));
  return lines;
}

TEST(LineReader, GivesWholeLinesWithoutTheirEnds) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::string longLine(5000, 'x');
  const Case cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      // A lone CR ends a line; CR LF is one line end, so CR CR LF is two.
      {"a\r\r\n\r\n", {"a", "", ""}},
      {"a\rb\n\r", {"a", "b", ""}},
      {"a\rb\rc", {"a", "b", "c"}},
      {"a\r", {"a"}},
      {"\r\n\r", {"", ""}},
      {"\n\n", {"", ""}},
      {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
      {"\xB0\xFF,\x80\n", {"\xB0\xFF,\x80"}},
      {longLine + "\r\n" + longLine + "y", {longLine, longLine + "y"}},
  };
  TempDir dir;
  const std::string path = dir.File("lines.txt");
  for (const Case& c : cases) {
    WriteBytes(path, c.bytes);
    // Small buffers put line ends, and CR LF pairs, across refills and growth.
    for (std::size_t size : {1u, 2u, 3u, 7u, 64u, 1u << 20}) {
      EXPECT_EQ(ReadAll(path, size), c.lines)
          << "buffer " << size << ", " << c.lines.size() << " lines";
    }
  }
}

// Chunks for the threads: whole lines, never a CR LF cut in two, every byte once; the
// lines counted as ReadLine counts them (for the line numbers of messages).
TEST(LineReader, CutsBlocksAfterLineEnds) {
  struct Case {
    std::string bytes;
    std::int64_t lines;
  };
  const Case cases[] = {{"P1,1,2,3\rP2,4,5,6\rP3,7,8,9\r", 3}, {"a\r\r\nb\nc\r\nd\re", 6}};
  TempDir dir;
  const std::string path = dir.File("lines.txt");
  for (const auto& [bytes, lines] : cases) {
    WriteBytes(path, bytes);
    for (std::size_t size : {1u, 2u, 3u, 5u, 9u, 100u}) {
      for (std::size_t buffer : {1u, 2u, 4u, 64u}) {
        LineReader reader(buffer);
        ASSERT_TRUE(reader.Open(path));
        std::string block, all;
        while (reader.ReadLines(block, size)) {
          const std::size_t end = all.size() + block.size();
          all += block;
          const bool atLineEnd = end == bytes.size() || bytes[end - 1] == '\n' ||
                                 (bytes[end - 1] == '\r' && bytes[end] != '\n');
          EXPECT_TRUE(atLineEnd) << "cut at " << end << ", size " << size << ", buffer " << buffer;
        }
        EXPECT_EQ(all, bytes) << "size " << size << ", buffer " << buffer;
        EXPECT_EQ(reader.linesRead(), lines) << "size " << size << ", buffer " << buffer;
      }
    }
  }
}

// A watch on long lines changes no line, whatever the step and the buffer; it is asked
// only inside a line longer than its step, at offsets that grow by at most a step within
// the line; a false answer stops the reading with ECANCELED.
TEST(LineReader, WatchesLongLinesStepByStep) {
  const std::string longLine(5000, 'x');
  const std::string bytes = "a\r\n" + longLine + "\r\nb\r" + longLine + "\r";
  // Where each line starts: an offset the watch is given lies after its line's start.
  const std::vector<std::uint64_t> starts = {0, 3, 5005, 5007};
  auto lineOf = [&](std::uint64_t offset) {
    return std::lower_bound(starts.begin(), starts.end(), offset) - starts.begin();
  };
  const std::vector<std::string> expected = {"a", longLine, "b", longLine};
  TempDir dir;
  const std::string path = dir.File("lines.txt");
  WriteBytes(path, bytes);
  for (std::size_t step : {1u, 3u, 100u, 4096u, 8192u}) {
    for (std::size_t buffer : {2u, 64u, 1u << 20}) {
      LineReader reader(buffer);
      ASSERT_TRUE(reader.Open(path));
      std::vector<std::uint64_t> offsets;
      reader.WatchLongLines(step, [&](std::uint64_t offset) {
        offsets.push_back(offset);
        return true;
      });
      std::vector<std::string> lines;
      std::string_view line;
      while (reader.ReadLine(line)) lines.emplace_back(line);
      EXPECT_EQ(reader.error(), 0);
      EXPECT_EQ(lines, expected) << "step " << step << ", buffer " << buffer;
      if (step > longLine.size()) EXPECT_TRUE(offsets.empty()) << "step " << step;
      if (step < longLine.size() && buffer < longLine.size()) {
        EXPECT_FALSE(offsets.empty()) << "step " << step << ", buffer " << buffer;
      }
      for (std::size_t i = 1; i < offsets.size(); ++i) {
        EXPECT_GT(offsets[i], offsets[i - 1]);
        if (lineOf(offsets[i]) == lineOf(offsets[i - 1])) {
          EXPECT_LE(offsets[i] - offsets[i - 1], step) << "step " << step << ", buffer " << buffer;
        }
      }
    }
  }
  LineReader stopped(64);
  ASSERT_TRUE(stopped.Open(path));
  stopped.WatchLongLines(100, [](std::uint64_t) { return false; });
  std::string_view line;
  EXPECT_TRUE(stopped.ReadLine(line));
  EXPECT_EQ(line, "a");
  EXPECT_FALSE(stopped.ReadLine(line));
  EXPECT_EQ(stopped.error(), ECANCELED);
  EXPECT_EQ(stopped.linesRead(), 1);
}

TEST(LineReader, ReportsTheSystemsReason) {
  TempDir dir;
  LineReader missing;
  EXPECT_FALSE(missing.Open(dir.File("missing.csv")));
  EXPECT_EQ(missing.error(), ENOENT);

  LineReader folder;
  ASSERT_TRUE(folder.Open(dir.path().string()));
  std::string_view line;
  EXPECT_FALSE(folder.ReadLine(line));
  EXPECT_EQ(folder.error(), EISDIR);
}

}  // namespace
