#pragma once
// Numbers to and from text, independent of the process locale.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The value of the longest decimal number at the start of `text` after leading
// white space: optional sign, digits with an optional fraction, optional exponent.
// 0 when there is none. Hexadecimal, "inf" and "nan" are not decimal numbers, and a
// number beyond the range of double reads as 0 too.
double ReadDecimalNumber(std::string_view text);

// Appends `value` as printf's "%.<precision>f" prints it (round half to even on the
// exact binary value; "nan", "inf" and "-inf" for those values).
void AppendFixed(std::string& out, double value, int precision);

// Room for the text of any double with up to 20 decimals (309 integer digits, a
// sign, a point), for callers that keep such texts on the stack.
inline constexpr int kMaxFixedPrecision = 20;
inline constexpr std::size_t kDecimalTextRoom = 352;
using DecimalText = char[kDecimalTextRoom];

// "%.<precision>f" of `value` into `text`, precision 0 to kMaxFixedPrecision; returns
// the length.
std::size_t FixedToChars(DecimalText& text, double value, int precision);

// The text of AppendDecimal into `text`; returns the length.
std::size_t DecimalToChars(DecimalText& text, double value, int decimals);

// Appends the text of `value` with a count of decimals: 0 gives the value cut toward
// zero (no rounding), 1 to 15 and 17 to 20 that many decimals, and 16, a negative
// count or one above 20 give 16 decimals.
void AppendDecimal(std::string& out, double value, int decimals);
std::string FormatDecimal(double value, int decimals);

// Decimal text of an integer, with a leading "-" for negative values.
std::string IntToText(std::int32_t value);

// One argument of FormatText: a text, an integer or a double.
class TextArgument {
 public:
  TextArgument(std::string_view text) : kind_(Kind::kText), text_(text) {}
  TextArgument(const char* text) : kind_(Kind::kText), text_(text) {}
  TextArgument(const std::string& text) : kind_(Kind::kText), text_(text) {}
  TextArgument(int value) : kind_(Kind::kInteger), integer_(value) {}
  TextArgument(long value) : kind_(Kind::kInteger), integer_(value) {}
  TextArgument(long long value) : kind_(Kind::kInteger), integer_(value) {}
  TextArgument(double value) : kind_(Kind::kReal), real_(value) {}

 private:
  friend void AppendText(std::string&, std::string_view, std::initializer_list<TextArgument>);
  enum class Kind { kText, kInteger, kReal };
  Kind kind_;
  std::string_view text_;
  long long integer_ = 0;
  double real_ = 0.0;
};

// printf-style formatting of "%s" (text), "%d" (integer), "%f" and "%.Nf" (double)
// and "%%", exactly as printf prints them in the C locale. A conversion that does
// not match its argument, a missing argument or another conversion throws
// std::invalid_argument.
void AppendText(std::string& out, std::string_view format,
                std::initializer_list<TextArgument> arguments);
std::string FormatText(std::string_view format, std::initializer_list<TextArgument> arguments);
