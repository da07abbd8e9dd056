/*
 * Converts between decimal points and decimal commas in text, either by swapping both marks or by
 * turning points into commas within a range.
 */
#include "text/decimal_comma.h"

namespace tanjova {

// Both marks are exchanged in one pass, so "1,234.5" becomes "1.234,5"; thousands separators swap
// along with the decimal mark.
void SwapDecimalMarks(std::string_view text, std::string& out) {
  out.assign(text);
  for (char& c : out) {
    if (c == '.') {
      c = ',';
    } else if (c == ',') {
      c = '.';
    }
  }
}

void WriteDecimalCommas(std::string& text, std::size_t from, std::size_t to) {
  // `to` is clamped to the text's size, so a range past the end changes only the characters that
  // exist.
  for (std::size_t at = from; at < to && at < text.size(); ++at) {
    if (text[at] == '.') text[at] = ',';
  }
}

}  // namespace tanjova
