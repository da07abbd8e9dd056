/*
 * Reads and prints whole numbers for text boxes, with no shared state. ReadLeadingInteger scans by
 * hand and clamps to the 32-bit range. ReadWholeNumber relies on from_chars and rejects anything
 * but a complete number. IntToText and GroupedCountText print with the standard conversions.
 */
#include "text/integer_text.h"

#include <array>
#include <charconv>
#include <limits>

#include "text/white_space.h"

namespace tanjova {

std::int32_t ReadLeadingInteger(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsWhiteSpace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  // Magnitudes are gathered up to one past the 32-bit range and held there.
  constexpr std::int64_t kHeld = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    // Digits past the held bound are still consumed but no longer added, so the int64 cannot
    // overflow however long the run.
    if (magnitude < kHeld) magnitude = magnitude * 10 + (text[at] - '0');
  }
  // -kHeld is the lowest int32, so a long negative run gives exactly that.
  if (negative) return static_cast<std::int32_t>(magnitude >= kHeld ? -kHeld : -magnitude);
  return static_cast<std::int32_t>(magnitude >= kHeld ? kHeld - 1 : magnitude);
}

std::optional<std::int32_t> ReadWholeNumber(std::string_view text) {
  // from_chars accepts a leading '-' but not '+', so '+' is dropped first.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parse must reach the end, so "12abc" fails; a value beyond int32 fails with
  // result_out_of_range.
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

std::string IntToText(std::int32_t value) {
  // Sixteen bytes hold the longest text, "-2147483648", which is eleven characters.
  std::array<char, 16> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string GroupedCountText(std::int64_t count) {
  // The magnitude as unsigned, which holds that of the lowest int64 too.
  const std::uint64_t magnitude =
      count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
  const std::string digits = std::to_string(magnitude);
  std::string text = count < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit whose remaining count is a multiple of three: for 979103,
    // before index 3.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

}  // namespace tanjova
