#include "formats/gdal/dxf_text_labels.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace tanjova {

namespace {

// A DXF group: its code line as written and as a number, and its value line.
struct Group {
  std::string codeLine;
  int code = 0;
  std::string value;
};

// Reads a line without its end into `line`; `end` takes the end the first line had.
bool ReadLine(std::FILE* file, std::string& line, std::string& end) {
  line.clear();
  int c = 0;
  while ((c = getc_unlocked(file)) != EOF && c != '\n') line += static_cast<char>(c);
  if (c == EOF && line.empty()) return false;
  const bool cr = !line.empty() && line.back() == '\r';
  if (cr) line.pop_back();
  if (end.empty()) end = cr ? "\r\n" : "\n";
  return true;
}

bool ReadGroup(std::FILE* file, Group& group, std::string& end) {
  if (!ReadLine(file, group.codeLine, end) || !ReadLine(file, group.value, end)) return false;
  group.code = std::atoi(group.codeLine.c_str());
  return true;
}

class DxfOutput {
 public:
  DxfOutput(std::FILE* file, const std::string& end) : file_(file), end_(end) {}

  void Put(const Group& group) { Put(group.codeLine, group.value); }

  // A group of `code`, written as GDAL writes codes: right-aligned in three columns.
  void Put(int code, std::string_view value) {
    char codeLine[16];
    std::snprintf(codeLine, sizeof codeLine, "%3d", code);
    Put(codeLine, value);
  }

 private:
  void Put(std::string_view codeLine, std::string_view value) {
    std::fwrite(codeLine.data(), 1, codeLine.size(), file_);
    std::fwrite(end_.data(), 1, end_.size(), file_);
    std::fwrite(value.data(), 1, value.size(), file_);
    std::fwrite(end_.data(), 1, end_.size(), file_);
  }

  std::FILE* const file_;
  const std::string& end_;
};

// An MTEXT's text as a TEXT's single line: GDAL's MTEXT escapes undone ("\~" a space,
// "\\" a backslash, "\P" a new line, here a space). The escapes of every DXF text stay:
// a caret as "^ ", a control character as "^" and a letter, a character beyond the code
// page as "\U+" and its code.
std::string SingleLineText(std::string_view mtext) {
  std::string text;
  for (std::size_t i = 0; i < mtext.size(); ++i) {
    const char c = mtext[i];
    const char next = i + 1 < mtext.size() ? mtext[i + 1] : '\0';
    if (c == '\\' && (next == '~' || next == 'P')) {
      text += ' ';
      ++i;
    } else if (c == '\\' && next == '\\') {
      text += '\\';
      ++i;
    } else {
      text += c;
    }
  }
  return text;
}

// The MTEXT `entity` (its groups, from its "0 MTEXT" on) as a TEXT entity of the same
// handle, owner, layer and other common groups, place, style and rotation.
void PutAsText(const std::vector<Group>& entity, const std::string& height, DxfOutput& out) {
  out.Put(0, "TEXT");
  std::size_t i = 1;
  for (; i < entity.size() && !(entity[i].code == 100 && entity[i].value == "AcDbMText"); ++i) {
    out.Put(entity[i]);
  }
  const Group* x = nullptr;
  const Group* y = nullptr;
  const Group* z = nullptr;
  const Group* style = nullptr;
  const Group* rotation = nullptr;
  std::string mtext;  // chunks of 250 characters (3), then the rest (1)
  for (; i < entity.size(); ++i) {
    const Group& group = entity[i];
    switch (group.code) {
      case 10:
        x = &group;
        break;
      case 20:
        y = &group;
        break;
      case 30:
        z = &group;
        break;
      case 7:
        style = &group;
        break;
      case 50:
        rotation = &group;
        break;
      case 1:
      case 3:
        mtext += group.value;
        break;
      default:
        break;
    }
  }
  out.Put(100, "AcDbText");
  out.Put(10, x != nullptr ? x->value : "0.0");
  out.Put(20, y != nullptr ? y->value : "0.0");
  if (z != nullptr) out.Put(*z);
  out.Put(40, height);
  out.Put(1, SingleLineText(mtext));
  if (rotation != nullptr) out.Put(*rotation);
  if (style != nullptr) out.Put(*style);
  out.Put(100, "AcDbText");  // a TEXT's second subclass, of its alignment
}

// The layer of an entity's groups, empty for none.
std::string_view LayerOf(const std::vector<Group>& entity) {
  for (const Group& group : entity) {
    if (group.code == 8) return group.value;
  }
  return {};
}

}  // namespace

bool RewriteLabelsAsText(const std::string& path, const std::string& scratchPath,
                         const std::string& layer, double textHeight, std::string& error) {
  char heightText[32];
  const std::string height(
      heightText, std::to_chars(heightText, heightText + sizeof heightText, textHeight).ptr);

  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    error = "cannot read the drawing again: " + std::string(std::strerror(errno));
    return false;
  }
  std::FILE* outFile = std::fopen(scratchPath.c_str(), "wb");
  if (outFile == nullptr) {
    error = "cannot create " + scratchPath + ": " + std::strerror(errno);
    std::fclose(in);
    return false;
  }
  std::string end;
  DxfOutput out(outFile, end);
  std::vector<Group> mtext;  // the MTEXT entity being read, if any
  const auto putEntity = [&] {
    if (mtext.empty()) return;
    if (LayerOf(mtext) == layer) {
      PutAsText(mtext, height, out);
    } else {
      for (const Group& group : mtext) out.Put(group);
    }
    mtext.clear();
  };
  Group group;
  while (ReadGroup(in, group, end)) {
    if (group.code == 0) {
      putEntity();
      if (group.value == "MTEXT") {
        mtext.push_back(group);
        continue;
      }
    }
    if (mtext.empty()) {
      out.Put(group);
    } else {
      mtext.push_back(group);
    }
  }
  putEntity();
  const bool read = !std::ferror(in);
  std::fclose(in);
  bool written = !std::ferror(outFile) && std::fflush(outFile) == 0;
  int writeError = errno;  // of the failed write, if one failed
  if (std::fclose(outFile) != 0 && written) {
    written = false;
    writeError = errno;
  }
  if (!read || !written) {
    error = !read ? "cannot read the drawing again"
                  : "cannot write " + scratchPath + ": " + std::strerror(writeError);
    std::remove(scratchPath.c_str());
    return false;
  }
  if (std::rename(scratchPath.c_str(), path.c_str()) != 0) {
    error = "cannot rename " + scratchPath + ": " + std::strerror(errno);
    std::remove(scratchPath.c_str());
    return false;
  }
  return true;
}

}  // namespace tanjova
