#include "job/fields.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

}  // namespace

std::size_t SplitFields(std::string_view line, char separator,
                        std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t start = SkipBlanks(line, 0);
  if (start == line.size()) return 0;
  for (;;) {
    const std::size_t end = line.find(separator, start);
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
