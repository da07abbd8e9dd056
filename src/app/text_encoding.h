#pragma once
// Which encoding a point file's text is shown in: UTF-8 when the file starts with
// the UTF-8 byte-order mark, or is valid UTF-8 holding at least one multi-byte
// character; otherwise Latin-1, one byte for one character.

#include <cstddef>
#include <string_view>

#include "job/point_file_layout.h"

// The rule above applied to `start`, the first bytes of a file. A multi-byte
// character cut off by the end of `start` does not count against it.
bool IsUtf8Text(std::string_view start);

// The rule applied to the first `sampleBytes` of the file; false for a file that
// cannot be read.
bool IsUtf8File(const char* path, std::size_t sampleBytes = std::size_t{1} << 20);
