#pragma once
// Whole numbers to and from text: those typed into the window's option boxes, and
// those shown in them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tanjova {

// The integer at the start of `text`: leading white space skipped, one optional
// sign, then the digits up to the first other character; 0 when no digit follows.
// Anything after the digits is ignored ("12abc" is 12). A value beyond the 32-bit
// range gives the nearest end of that range.
std::int32_t ReadLeadingInteger(std::string_view text);

// A whole decimal number that is all of `text`: one optional sign, then digits only,
// within the 32-bit range; nothing otherwise ("12abc", "", "1e3", " 5").
std::optional<std::int32_t> ReadWholeNumber(std::string_view text);

// Decimal text of an integer, with a leading "-" for negative values.
std::string IntToText(std::int32_t value);

// A count with its thousands grouped by commas: 979103 -> "979,103".
std::string GroupedCountText(std::int64_t count);

}  // namespace tanjova
