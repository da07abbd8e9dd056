// The floor of the whole-file benchmark: reads a point file, splits every line at
// its commas and prints the fields again, converting nothing.
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: split_print INPUT OUTPUT\n");
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!in || !out) {
    std::perror("split_print");
    return 1;
  }
  // The read buffer starts at 1 MiB and doubles only when one unfinished line fills it. Output is
  // flushed once it passes 1 MiB.
  std::vector<char> buffer(1 << 20), output;
  output.reserve(2 << 20);
  std::vector<const char*> fields;
  std::size_t kept = 0;
  for (;;) {
    // Each read appends after the kept tail of a line cut off by the previous read.
    const std::size_t got = std::fread(buffer.data() + kept, 1, buffer.size() - kept, in);
    const std::size_t size = kept + got;
    std::size_t start = 0;
    for (;;) {
      const char* nl =
          static_cast<const char*>(std::memchr(buffer.data() + start, '\n', size - start));
      // With no newline left and more input possible, the rest waits for the next read.
      if (!nl && got != 0) break;
      const std::size_t end = nl ? static_cast<std::size_t>(nl - buffer.data()) : size;
      // At end of input, a last line without a newline is still printed, unless it is empty.
      if (!nl && end == start) break;
      std::size_t lineEnd = end;
      // A trailing CR is dropped, and every line is written back with CRLF.
      if (lineEnd > start && buffer[lineEnd - 1] == '\r') --lineEnd;
      std::size_t fieldStart = start;
      bool first = true;
      // Running i up to lineEnd emits the last field, so "a,,b" gives three fields with an empty
      // middle one.
      for (std::size_t i = start; i <= lineEnd; ++i) {
        if (i == lineEnd || buffer[i] == ',') {
          if (!first) output.push_back(',');
          output.insert(output.end(), buffer.data() + fieldStart, buffer.data() + i);
          fieldStart = i + 1;
          first = false;
        }
      }
      output.push_back('\r');
      output.push_back('\n');
      if (output.size() > (1 << 20)) {
        std::fwrite(output.data(), 1, output.size(), out);
        output.clear();
      }
      start = end + 1;
      if (!nl) break;
    }
    if (got == 0) break;
    // The unfinished tail is moved to the front of the buffer.
    kept = size > start ? size - start : 0;
    std::memmove(buffer.data(), buffer.data() + start, kept);
    if (kept == buffer.size()) buffer.resize(buffer.size() * 2);
  }
  std::fwrite(output.data(), 1, output.size(), out);
  return std::fclose(out) == 0 ? 0 : 1;
}
