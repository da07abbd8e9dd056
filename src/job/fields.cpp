#include "job/fields.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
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
  std::size_t start = SkipBlanks(line, 0);
  if (start == line.size()) return 0;
  for (;;) {
    const std::size_t end = line.find(separator, QuotedFieldEnd(line, start));
    if (end == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields.size();
    }
    fields.push_back(line.substr(start, end - start));
    start = SkipBlanks(line, end + 1);
  }
}

void JoinExtraFields(std::span<const std::string_view> fields, std::string& out) {
  out.clear();
  for (std::size_t i = kMinimumRecordFields; i < fields.size(); ++i) {
    if (i > kMinimumRecordFields) out.push_back(',');
    out.append(fields[i]);
  }
}
