#include "formats/spreadsheet_input.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "files/output_name.h"
#include "formats/formats_module.h"
#include "formats/spreadsheet_number.h"
#include "text/text_format.h"

namespace tanjova {

namespace {

// Rows gathered before they are written out.
constexpr std::size_t kWriteSize = std::size_t{1} << 20;

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t put = ::write(fd, data.data(), data.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// A cell as a field: quoted where it holds the delimiter or a quote, or begins with a
// blank, a tab or a line end (which the reader would drop as blanks); a line end inside it (a cell of several
// lines) becomes a blank, as a line of a point file holds none.
void AppendCell(std::string& out, std::string_view cell, char delimiter) {
  const bool quoted =
      cell.find_first_of(std::string{delimiter, '"'}) != std::string_view::npos ||
      (!cell.empty() && std::string_view(" \t\r\n").find(cell[0]) != std::string_view::npos);
  if (quoted) out += '"';
  for (char c : cell) {
    if (c == '"' && quoted) out += '"';
    out += c == '\r' || c == '\n' ? ' ' : c;
  }
  if (quoted) out += '"';
}

}  // namespace

void AppendSpreadsheetRow(std::string& out, const std::vector<std::string>& cells, char delimiter) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += delimiter;
    AppendCell(out, cells[i], delimiter);
  }
  out += '\n';
}

bool IsSpreadsheetPath(std::string_view path) {
  std::string extension = FileExtensionOf(path);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == "xlsx" || extension == "ods";
}

int SpreadsheetAsLines(const std::string& path, char delimiter, std::string& failure) {
  FormatsModule* module =
      LoadFormatsModule(FormatText("Reading the spreadsheet \"%s\"", {path}), failure);
  if (module == nullptr) return -1;
  const std::unique_ptr<SpreadsheetReader> reader = module->NewSpreadsheetReader();
  if (!reader->Open(path)) {
    failure = FormatText("Cannot read input file \"%s\": %s", {path, reader->error()});
    return -1;
  }
  const int fd = ::memfd_create("tanjova-spreadsheet", MFD_CLOEXEC);
  if (fd < 0) {
    failure = FormatText("Cannot read input file \"%s\": %s", {path, std::strerror(errno)});
    return -1;
  }
  std::vector<std::string> cells;
  std::string text;
  bool written = true;
  while (written && reader->NextRow(cells)) {
    for (std::string& cell : cells) cell = SpreadsheetNumberText(cell);
    AppendSpreadsheetRow(text, cells, delimiter);
    if (text.size() >= kWriteSize) {
      written = WriteAll(fd, text);
      text.clear();
    }
  }
  if (!written || !WriteAll(fd, text) || ::lseek(fd, 0, SEEK_SET) != 0) {
    failure = FormatText("Cannot read input file \"%s\": %s", {path, std::strerror(errno)});
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace tanjova
