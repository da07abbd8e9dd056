#pragma once
// Cutting a point-file line into its fields.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tanjova {

// The separator of column files: fields are the runs of characters between blanks and
// tabs, with no empty field and no quoted field.
inline constexpr char kColumnSeparator = ' ';

// Splits a line at `separator`. A field that begins with a double quote runs to its
// closing quote ("" inside stands for one quote, and separators inside do not split),
// then on to the next separator; a quote never closed runs to the end of the line. Blanks and tabs
// at the start of the line and right after each separator are dropped (only blanks where the
// separator is the tab); blanks before a separator stay. Consecutive separators give empty fields,
// a separator at the end a last empty field, and a line of blanks and tabs only has no field at
// all. With kColumnSeparator, the fields are the runs of other characters. `fields` is replaced
// by views into `line` (reuse one vector to avoid allocation); returns their number.
std::size_t SplitFields(std::string_view line, char separator,
                        std::vector<std::string_view>& fields);

// The text a field holds for reading a number: inside its quotes when it begins with a
// double quote (to the closing quote, "" pairs kept as they are), else the field.
std::string_view InsideQuotes(std::string_view quotedField);
inline std::string_view FieldValue(std::string_view field) {
  return !field.empty() && field[0] == '"' ? InsideQuotes(field) : field;
}

// Field number `column` (counted from 1) of a record; empty text when the record
// has no such field.
inline std::string_view FieldAt(std::span<const std::string_view> fields, int column) {
  if (column < 1 || static_cast<std::size_t>(column) > fields.size()) return {};
  return fields[static_cast<std::size_t>(column) - 1];
}

// The record's fifth and later fields joined with `separator`, by position whatever the
// column settings are. `out` is replaced; empty for four fields or fewer.
void JoinExtraFields(std::span<const std::string_view> fields, std::string& out,
                     char separator = ',');

// The fields of a record that the job uses, found in one pass without a view per
// field, so that a line of a million fields needs no more memory than a short one.
struct RecordFields {
  std::size_t count = 0;                   // as SplitFields counts them
  std::array<std::string_view, 4> chosen;  // the fields at the columns asked for (FieldAt)
  // The fifth and later fields as they are in the line, from the first character of the
  // fifth field; and whether blanks after a separator in it are to be dropped.
  std::string_view tail;
  bool tailHasBlanksAfterSeparators = false;
};

// Reads `line` as SplitFields splits it, keeping only the fields at `columns`
// (counted from 1) and the tail.
void ScanRecordFields(std::string_view line, char separator, const std::array<int, 4>& columns,
                      RecordFields& fields);

// Appends the tail of ScanRecordFields with the blanks and tabs right after each
// separator (not one inside quotes) dropped, or for kColumnSeparator every run of blanks
// and tabs between fields made one blank: the extra fields as JoinExtraFields joins them.
void AppendJoinedTail(std::string_view tail, char separator, std::string& out);

// A comment line starts with "#" as its very first character.
inline bool IsCommentLine(std::string_view line) { return !line.empty() && line[0] == '#'; }

// Records need at least this many fields; shorter lines are passed over.
inline constexpr std::size_t kMinimumRecordFields = 4;

}  // namespace tanjova
