#pragma once
// A spreadsheet as a point file: the rows of its first sheet as lines of fields, read
// through the formats module, so that the job reads them as it reads any point file.

#include <string>
#include <string_view>
#include <vector>

namespace tanjova {

// Whether `path` names a spreadsheet the job reads as its rows (.xlsx, .ods, in any case).
bool IsSpreadsheetPath(std::string_view path);

// Appends a row of cells as a line (ending in LF) that SplitFields splits into the same
// cells in the same column numbers (FieldValue gives each, "" standing for a quote inside
// a quoted one): a cell is quoted where it holds `delimiter` (a comma, semicolon or tab)
// or a quote or begins with a blank, a tab or a line end; a line end inside a cell
// becomes a blank.
void AppendSpreadsheetRow(std::string& out, const std::vector<std::string>& cells, char delimiter);

// Writes the rows of the first sheet of the spreadsheet at `path` as lines (ending in LF)
// of its cells' texts between `delimiter`s, each cell in its own column number (empty
// cells empty, trailing ones left out, numbers as the spreadsheet shows them:
// spreadsheet_number.h), quoted where it holds the delimiter, a quote or
// a line end. The lines go to a file without a name, whose descriptor it returns; -1
// with a one-line message in `failure` when the spreadsheet cannot be read.
int SpreadsheetAsLines(const std::string& path, char delimiter, std::string& failure);

}  // namespace tanjova
