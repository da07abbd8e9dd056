#include "formats/spreadsheet_number.h"

#include <cstdio>
#include <cstdlib>

namespace tanjova {

namespace {

// The digits a spreadsheet keeps of a number.
constexpr int kShownDigits = 15;

// The largest power of ten written out in plain decimals (beyond it the spreadsheet
// shows an exponent too).
constexpr int kLargestPlainExponent = 20;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `text` is a number as a workbook stores one: an optional minus, digits, an
// optional point and digits, an optional exponent. Counts its mantissa's significant
// digits and tells whether it has a point and an exponent.
bool IsStoredNumber(std::string_view text, int& significant, bool& point, bool& exponent) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  const std::size_t mantissa = i;
  bool leading = true;
  significant = 0;
  int trailingZeros = 0;
  point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!IsDigit(c)) break;
    if (leading && c == '0') continue;
    leading = false;
    ++significant;
    trailingZeros = c == '0' ? trailingZeros + 1 : 0;
  }
  const std::size_t digits = i - mantissa - (point ? 1 : 0);
  if (digits == 0 || (point && (text[mantissa] == '.' || text[i - 1] == '.'))) return false;
  if (point) significant -= trailingZeros;  // "1.50000000000000000" holds two
  exponent = i < text.size() && (text[i] == 'E' || text[i] == 'e');
  if (!exponent) return i == text.size();
  ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return false;
  }
  return true;
}

}  // namespace

std::string SpreadsheetNumberText(std::string_view cell) {
  int significant = 0;
  bool point = false, exponent = false;
  if (!IsStoredNumber(cell, significant, point, exponent)) return std::string(cell);
  if (!exponent && (!point || significant <= kShownDigits)) return std::string(cell);

  const std::string text(cell);
  const double value = std::strtod(text.c_str(), nullptr);
  // The double to 15 significant digits, exactly rounded: "d.dddddddddddddde±x".
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.*e", kShownDigits - 1, value);
  std::string_view shown(scientific);
  const bool negative = shown[0] == '-';
  if (negative) shown.remove_prefix(1);
  const std::size_t e = shown.find('e');
  if (e == std::string_view::npos) return text;  // infinity: as it stood
  const int power = std::atoi(scientific + (negative ? 1 : 0) + e + 1);
  if (power > kLargestPlainExponent || power < -kLargestPlainExponent) return text;

  std::string digits;  // the 15 digits, without the point
  for (char c : shown.substr(0, e)) {
    if (IsDigit(c)) digits += c;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  if (digits == "0") return negative ? "-0" : "0";

  std::string plain = negative ? "-" : "";
  if (power < 0) {
    plain += "0.";
    plain.append(static_cast<std::size_t>(-power - 1), '0');
    plain += digits;
  } else {
    const std::size_t whole = static_cast<std::size_t>(power) + 1;
    if (digits.size() <= whole) {
      plain += digits;
      plain.append(whole - digits.size(), '0');
    } else {
      plain.append(digits, 0, whole);
      plain += '.';
      plain.append(digits, whole, std::string::npos);
    }
  }
  return plain;
}

}  // namespace tanjova
