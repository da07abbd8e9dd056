/*
 * Walks a printf-like format from left to right, copying the literal text between conversions and
 * expanding each conversion from the next argument in order. The lambda take hands out the
 * arguments one at a time and throws when they run out or are of another kind. Integers go through
 * to_chars and doubles through AppendFixed. On a throw, `out` keeps whatever was appended before
 * it.
 */
#include "text/text_format.h"

#include <array>
#include <charconv>
#include <stdexcept>

#include "text/fixed_text.h"

namespace tanjova {

namespace {

// Returns the first index at or past `at` that is not an ASCII digit, or the text's size.
std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  return at;
}

}  // namespace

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
      // Without a point the precision is 6, as printf's plain "%f".
      int precision = 6;
      if (c == '.') {
        const std::size_t digitsEnd = SkipDigits(format, conversion + 1);
        // from_chars leaves `precision` untouched when it finds no digits, so "%.f" keeps this 0.
        precision = 0;
        const auto parsed =
            std::from_chars(format.data() + conversion + 1, format.data() + digitsEnd, precision);
        // An empty digit run is allowed; a run too long for an int, such as "%.99999999999f",
        // throws.
        if (parsed.ec != std::errc() && digitsEnd != conversion + 1) {
          throw std::invalid_argument("FormatText: precision out of range");
        }
        conversion = digitsEnd;
      }
      // Any letter but 'f' after the precision, as in "%.3d", lands here.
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

}  // namespace tanjova
