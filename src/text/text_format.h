#pragma once
// printf-like formatting of texts, integers and doubles, independent of the process
// locale.

#include <initializer_list>
#include <string>
#include <string_view>

namespace tanjova {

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

}  // namespace tanjova
