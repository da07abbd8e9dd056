#include "formats/fields.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "formats/byte_search.h"

namespace tanjova {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The blanks dropped at the start of a line and after a separator: blanks and tabs, but
// only blanks where the tab is the separator (two tabs hold an empty field).
bool IsDropped(char c, char separator) { return c == ' ' || (c == '\t' && separator != '\t'); }

std::size_t SkipDropped(std::string_view text, std::size_t at, char separator) {
  while (at < text.size() && IsDropped(text[at], separator)) ++at;
  return at;
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

std::size_t SkipNonBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && !IsBlank(text[at])) ++at;
  return at;
}

// Column files: the fields are the runs of other characters between blanks and tabs.
std::size_t SplitColumns(std::string_view line, std::vector<std::string_view>& fields) {
  for (std::size_t start = SkipBlanks(line, 0); start < line.size();) {
    const std::size_t end = SkipNonBlanks(line, start);
    fields.push_back(line.substr(start, end - start));
    start = SkipBlanks(line, end);
  }
  return fields.size();
}

void ScanColumns(std::string_view line, const std::array<int, 4>& columns, RecordFields& fields) {
  std::size_t number = 0;
  for (std::size_t start = SkipBlanks(line, 0); start < line.size();) {
    const std::size_t end = SkipNonBlanks(line, start);
    ++number;
    if (number == kMinimumRecordFields + 1) fields.tail = line.substr(start);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (columns[i] >= 1 && static_cast<std::size_t>(columns[i]) == number) {
        fields.chosen[i] = line.substr(start, end - start);
      }
    }
    start = SkipBlanks(line, end);
    // In the tail, anything but one blank between fields, or blanks at the end, is
    // not the joined text.
    if (number > kMinimumRecordFields && end < line.size() &&
        (start == line.size() || start != end + 1 || line[end] != ' ')) {
      fields.tailHasBlanksAfterSeparators = true;
    }
  }
  fields.count = number;
}

// Where a field that starts at `start` may next be split: after its closing quote when
// it begins with a double quote ("" inside stands for one quote), else at its start.
// A quote that is never closed runs to the end of the line.
std::size_t QuotedFieldEnd(std::string_view line, std::size_t start) {
  if (start == line.size() || line[start] != '"') return start;
  std::size_t at = start + 1;
  for (;;) {
    const std::size_t quote = line.find('"', at);
    if (quote == std::string_view::npos) return line.size();
    if (quote + 1 == line.size() || line[quote + 1] != '"') return quote + 1;
    at = quote + 2;
  }
}

// The usual record line read at once: 16 to 64 bytes, its first byte no blank, tab or
// quote, and no quote or dropped blank right after a separator. Its fields are then
// exactly the runs between separators, as ScanRecordFields's general loop finds them
// (no quoted field, nothing skipped), and the line's separators are all found with a
// few 16-byte comparisons instead of a search per field. False, with `fields` left
// as it was, for any other line (and where SSE2 is not there), which the general
// loop reads.
bool ScanUsualLine(std::string_view line, char separator, const std::array<int, 4>& columns,
                   RecordFields& fields) {
#if defined(__SSE2__)
  constexpr std::size_t kBlock = 16;
  constexpr std::size_t kLongest = 64;  // one bit a byte in a 64-bit mask
  const std::size_t size = line.size();
  if (size < kBlock || size > kLongest) return false;
  if (line[0] == ' ' || line[0] == '\t' || line[0] == '"') return false;
  const __m128i separatorBytes = _mm_set1_epi8(separator);
  const __m128i quotes = _mm_set1_epi8('"');
  const __m128i blanks = _mm_set1_epi8(' ');
  // The tab is dropped after a separator unless it is the separator.
  const __m128i tabs = _mm_set1_epi8(separator == '\t' ? ' ' : '\t');
  std::uint64_t separators = 0;  // bit i: line[i] is a separator
  std::uint64_t openers = 0;     // bit i: line[i] would change a field it starts
  const auto scan = [&](std::size_t offset) {
    __m128i bytes;
    std::memcpy(&bytes, line.data() + offset, sizeof bytes);
    const __m128i opening = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, quotes), _mm_cmpeq_epi8(bytes, blanks)),
        _mm_cmpeq_epi8(bytes, tabs));
    separators |= std::uint64_t{static_cast<std::uint16_t>(
                      _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, separatorBytes)))}
                  << offset;
    openers |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(opening))} << offset;
  };
  // Whole blocks, then the last 16 bytes of the line (overlapping the block before:
  // the same bytes give the same bits), never a byte past the line's end.
  for (std::size_t offset = 0; offset + kBlock < size; offset += kBlock) scan(offset);
  scan(size - kBlock);
  if (((separators << 1) & openers) != 0) return false;

  // Field k + 1 is [starts[k], ends[k]): from after a separator (or the line's start)
  // to the next separator (or the line's end).
  std::uint8_t starts[kLongest + 1];
  std::uint8_t ends[kLongest + 1];
  starts[0] = 0;
  std::size_t count = 0;
  for (std::uint64_t rest = separators; rest != 0; rest &= rest - 1) {
    const auto at = static_cast<std::uint8_t>(std::countr_zero(rest));
    ends[count] = at;
    starts[++count] = at + 1;
  }
  ends[count++] = static_cast<std::uint8_t>(size);
  fields.count = count;
  const char* const text = line.data();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // Column numbers from 1; 0 and below (as a huge unsigned index) and those beyond
    // the last field give an empty text.
    const std::size_t k = static_cast<std::size_t>(columns[i]) - 1;
    fields.chosen[i] = k < count ? std::string_view(text + starts[k], ends[k] - starts[k])
                                 : std::string_view();
  }
  fields.tail = count > kMinimumRecordFields
                    ? std::string_view(text + starts[kMinimumRecordFields],
                                       size - starts[kMinimumRecordFields])
                    : std::string_view();
  fields.tailHasBlanksAfterSeparators = false;
  return true;
#else
  (void)line;
  (void)separator;
  (void)columns;
  (void)fields;
  return false;
#endif
}

}  // namespace

std::string_view InsideQuotes(std::string_view field) {
  field.remove_prefix(1);
  std::size_t at = 0;
  for (;;) {
    const std::size_t quote = field.find('"', at);
    if (quote == std::string_view::npos) return field;
    if (quote + 1 == field.size() || field[quote + 1] != '"') return field.substr(0, quote);
    at = quote + 2;
  }
}

std::size_t SplitFields(std::string_view line, char separator,
                        std::vector<std::string_view>& fields) {
  fields.clear();
  if (separator == kColumnSeparator) return SplitColumns(line, fields);
  std::size_t start = SkipBlanks(line, 0);
  if (start == line.size()) return 0;
  if (separator == '\t') start = SkipDropped(line, 0, separator);  // a tab opens an empty field
  for (;;) {
    const std::size_t end = line.find(separator, QuotedFieldEnd(line, start));
    if (end == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields.size();
    }
    fields.push_back(line.substr(start, end - start));
    start = SkipDropped(line, end + 1, separator);
  }
}

void JoinExtraFields(std::span<const std::string_view> fields, std::string& out, char separator) {
  out.clear();
  for (std::size_t i = kMinimumRecordFields; i < fields.size(); ++i) {
    if (i > kMinimumRecordFields) out.push_back(separator);
    out.append(fields[i]);
  }
}

void ScanRecordFields(std::string_view line, char separator, const std::array<int, 4>& columns,
                      RecordFields& fields) {
  if (separator != kColumnSeparator && ScanUsualLine(line, separator, columns, fields)) return;
  fields = RecordFields();
  if (separator == kColumnSeparator) return ScanColumns(line, columns, fields);
  std::size_t skipped = SkipBlanks(line, 0);
  if (skipped == line.size()) return;
  if (separator == '\t') skipped = SkipDropped(line, 0, separator);  // a tab opens an empty field
  const char* at = line.data() + skipped;
  const char* const lineEnd = line.data() + line.size();
  std::size_t number = 1;
  for (;; ++number) {
    if (number == kMinimumRecordFields + 1) fields.tail = std::string_view(at, lineEnd - at);
    // A quoted field is split only after its closing quote, as SplitFields splits it.
    const char* from = at;
    if (from != lineEnd && *from == '"')
      from = line.data() + QuotedFieldEnd(line, at - line.data());
    const char* const end = FindByte(from, lineEnd, separator);
    const std::string_view field(at, end - at);
    // Compared with each column asked for: four comparisons a field, whatever the
    // line's length.
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (static_cast<std::size_t>(columns[i]) == number) fields.chosen[i] = field;
    }
    if (end == lineEnd) break;
    at = end + 1;
    if (at != lineEnd && IsDropped(*at, separator)) {
      at = line.data() + SkipDropped(line, at - line.data(), separator);
      if (number > kMinimumRecordFields) fields.tailHasBlanksAfterSeparators = true;
    }
  }
  fields.count = number;
}

void AppendJoinedTail(std::string_view tail, char separator, std::string& out) {
  if (separator == kColumnSeparator) {
    for (std::size_t start = 0; start < tail.size();) {
      const std::size_t end = SkipNonBlanks(tail, start);
      if (start > 0) out.push_back(' ');
      out.append(tail.substr(start, end - start));
      start = SkipBlanks(tail, end);
    }
    return;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = tail.find(separator, QuotedFieldEnd(tail, start));
    if (end == std::string_view::npos) {
      out.append(tail.substr(start));
      return;
    }
    out.append(tail.substr(start, end + 1 - start));
    start = SkipDropped(tail, end + 1, separator);
  }
}

}  // namespace tanjova
