/*
 * Tests LineReader by writing bytes to a temporary file and reading them back through buffers from
 * one byte to a megabyte, and checks that failures leave the system's error number in error().
 * ReadAll opens the file, reads until ReadLine returns false, then expects error() to be zero,
 * which tells a clean end of file apart from a failed read.
 */
#include "job/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_dir.h"

namespace {

std::vector<std::string> ReadAll(const std::string& path, std::size_t bufferSize) {
  LineReader reader(bufferSize);
  EXPECT_TRUE(reader.Open(path));
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.ReadLine(line)) lines.emplace_back(line);
  EXPECT_EQ(reader.error(), 0);
  return lines;
}

TEST(LineReader, GivesWholeLinesWithoutTheirEnds) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // 5000 bytes is far beyond most of the buffer sizes tried, so each of these lines is read across
  // many refills.
  const std::string longLine(5000, 'x');
  // Only a CR directly before LF is dropped: "a\r\r\n" gives "a\r", and a lone CR, inside or last,
  // stays in the line. A last line without LF is still returned, and an empty file gives no lines.
  const Case cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\r\n\r\n", {"a\r", ""}},
      {"a\rb\n\r", {"a\rb", "\r"}},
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

TEST(LineReader, ReportsTheSystemsReason) {
  TempDir dir;
  LineReader missing;
  EXPECT_FALSE(missing.Open(dir.File("missing.csv")));
  EXPECT_EQ(missing.error(), ENOENT);

  // Opening a directory succeeds; the failure appears only at the first read, as EISDIR.
  LineReader folder;
  ASSERT_TRUE(folder.Open(dir.path().string()));
  std::string_view line;
  EXPECT_FALSE(folder.ReadLine(line));
  EXPECT_EQ(folder.error(), EISDIR);
}

}  // namespace
