#include "formats/spreadsheet_input.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "files/output_name.h"
#include "formats/formats_module.h"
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

void AppendCell(std::string& out, const std::string& cell, char delimiter) {
  if (cell.find_first_of(std::string{delimiter, '"', '\r', '\n'}) == std::string::npos) {
    out += cell;
    return;
  }
  out += '"';
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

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
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) text += delimiter;
      AppendCell(text, cells[i], delimiter);
    }
    text += '\n';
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
