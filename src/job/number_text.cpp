#include "job/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// White space as the C library's number conversions skip it.
bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// The largest "%.Nf" text of a finite double has 309 integer digits, a sign and a point.
constexpr int kFixedIntegerRoom = 312;

}  // namespace

double ReadDecimalNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsWhiteSpace(text[at])) ++at;
  std::size_t numberStart = at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    if (text[at] == '+') numberStart = at + 1;  // from_chars takes "-" only
    ++at;
  }
  const std::size_t integerEnd = SkipDigits(text, at);
  std::size_t end = integerEnd;
  std::size_t digits = integerEnd - at;
  if (end < text.size() && text[end] == '.') {
    const std::size_t fractionEnd = SkipDigits(text, end + 1);
    digits += fractionEnd - (end + 1);
    end = fractionEnd;
  }
  if (digits == 0) return 0.0;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const std::size_t exponentEnd = SkipDigits(text, exponent);
    if (exponentEnd > exponent) end = exponentEnd;
  }
  double value = 0.0;
  const char* first = text.data() + numberStart;
  const char* last = text.data() + end;
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec != std::errc() || !std::isfinite(value)) return 0.0;
  return value;
}

void AppendFixed(std::string& out, double value, int precision) {
  if (precision < 0) precision = 6;  // as printf treats a negative precision
  if (precision <= kMaxFixedPrecision) {
    DecimalText text;
    out.append(text, FixedToChars(text, value, precision));
    return;
  }
  std::vector<char> buffer(static_cast<std::size_t>(kFixedIntegerRoom) + precision);
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, precision);
  out.append(buffer.data(), result.ptr);
}

std::size_t FixedToChars(DecimalText& text, double value, int precision) {
  const auto result =
      std::to_chars(text, text + kDecimalTextRoom, value, std::chars_format::fixed, precision);
  return static_cast<std::size_t>(result.ptr - text);
}

std::size_t DecimalToChars(DecimalText& text, double value, int decimals) {
  if (decimals != 0) {
    const bool counted = decimals >= 1 && decimals <= kMaxFixedPrecision;
    return FixedToChars(text, value, counted ? decimals : 16);
  }
  // Cut toward zero, at any magnitude (an integral double prints exactly).
  const double cut = std::trunc(value);
  if (cut == 0.0) {
    text[0] = '0';
    return 1;
  }
  if (std::fabs(cut) < 9.0e18) {
    const auto result = std::to_chars(text, text + kDecimalTextRoom, static_cast<long long>(cut));
    return static_cast<std::size_t>(result.ptr - text);
  }
  return FixedToChars(text, cut, 0);
}

void AppendDecimal(std::string& out, double value, int decimals) {
  DecimalText text;
  out.append(text, DecimalToChars(text, value, decimals));
}

std::string FormatDecimal(double value, int decimals) {
  std::string text;
  AppendDecimal(text, value, decimals);
  return text;
}

std::string IntToText(std::int32_t value) {
  std::array<char, 16> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

void AppendText(std::string& out, std::string_view format,
                std::initializer_list<TextArgument> arguments) {
  auto next = arguments.begin();
  auto take = [&](TextArgument::Kind kind) -> const TextArgument& {
    if (next == arguments.end()) throw std::invalid_argument("FormatText: missing argument");
    if (next->kind_ != kind) throw std::invalid_argument("FormatText: argument of another kind");
    return *next++;
  };
  std::size_t at = 0;
  while (at < format.size()) {
    const std::size_t percent = format.find('%', at);
    if (percent == std::string_view::npos) {
      out.append(format.substr(at));
      break;
    }
    out.append(format.substr(at, percent - at));
    std::size_t conversion = percent + 1;
    if (conversion >= format.size()) throw std::invalid_argument("FormatText: lone %");
    const char c = format[conversion];
    if (c == '%') {
      out.push_back('%');
      at = conversion + 1;
    } else if (c == 's') {
      out.append(take(TextArgument::Kind::kText).text_);
      at = conversion + 1;
    } else if (c == 'd') {
      std::array<char, 24> buffer;
      const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                        take(TextArgument::Kind::kInteger).integer_);
      out.append(buffer.data(), result.ptr);
      at = conversion + 1;
    } else {
      int precision = 6;
      if (c == '.') {
        const std::size_t digitsEnd = SkipDigits(format, conversion + 1);
        precision = 0;
        const auto parsed =
            std::from_chars(format.data() + conversion + 1, format.data() + digitsEnd, precision);
        if (parsed.ec != std::errc() && digitsEnd != conversion + 1) {
          throw std::invalid_argument("FormatText: precision out of range");
        }
        conversion = digitsEnd;
      }
      if (conversion >= format.size() || format[conversion] != 'f') {
        throw std::invalid_argument("FormatText: unsupported conversion");
      }
      AppendFixed(out, take(TextArgument::Kind::kReal).real_, precision);
      at = conversion + 1;
    }
  }
  if (next != arguments.end()) throw std::invalid_argument("FormatText: unused argument");
}

std::string FormatText(std::string_view format, std::initializer_list<TextArgument> arguments) {
  std::string text;
  AppendText(text, format, arguments);
  return text;
}
