/*
 * Reads decimal numbers from text: ReadDecimalNumberIfAny takes the leading number from
 * ReadLeadingDecimal and refuses it when digits follow, ReadDecimalNumber turns that refusal into
 * 0, and LooksLikeDecimalComma scans by hand.
 */
#include "text/decimal_reading.h"

#include "text/leading_decimal.h"
#include "text/white_space.h"

namespace tanjova {

bool HasDigit(std::string_view text) {
  for (const char c : text) {
    if (leading_decimal::IsDigit(c)) return true;
  }
  return false;
}

std::optional<double> ReadDecimalNumberIfAny(std::string_view text) {
  std::size_t end = 0;
  const std::optional<double> number = ReadLeadingDecimal(text, end);
  // "12.5 m" keeps 12.5, as " m" holds no digit; "101,5" gives nothing, as ",5" does.
  if (end != text.size() && HasDigit(text.substr(end))) return std::nullopt;
  return number;
}

double ReadDecimalNumber(std::string_view text) {
  return ReadDecimalNumberIfAny(text).value_or(0.0);
}

bool LooksLikeDecimalComma(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsWhiteSpace(text[at])) ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const auto skipDigits = [&] {
    const std::size_t start = at;
    while (at < text.size() && leading_decimal::IsDigit(text[at])) ++at;
    return at > start;
  };
  if (!skipDigits() || at == text.size() || text[at] != ',') return false;
  ++at;
  if (!skipDigits()) return false;
  // "-101,0787" is true, while "1,2,3" is false here.
  return text.substr(at).find_first_of(".,") == std::string_view::npos;
}

}  // namespace tanjova
