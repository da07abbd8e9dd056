#include "formats/record_writers.h"

#include <cmath>

#include "formats/fields.h"
#include "text/dms.h"
#include "text/fixed_text.h"
#include "text/reprinted_decimal.h"
#include "text/short_copy.h"

namespace tanjova {

namespace {

// A record line is written into one buffer and appended to the output at once: on the
// stack for the usual short line; a long one is written in place at the output's end,
// so that it takes no second copy of its size.
constexpr std::size_t kStackLineRoom = 4096;

char* Put(char* at, std::string_view text) { return CopyShortText(at, text); }

char* PutLineTail(char* at, std::size_t fieldCount, std::string_view extraFields,
                  char separator) {
  if (fieldCount > kMinimumRecordFields) {
    *at++ = separator;
    at = Put(at, extraFields);
  }
  return Put(at, kLineEnd);
}

// Both coordinates finite; otherwise both fields are left empty.
bool HasResult(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// The two coordinate fields of a record without a result.
char* PutNoResult(char* at, char separator) {
  if (separator == kColumnSeparator) return Put(at, "* *");
  *at++ = separator;
  return at;
}

// Calls write(char* at) -> end with room for `texts` bytes of text and the numbers, and
// appends what it wrote. The line is written once, inline, into whichever buffer fits.
template <typename Write>
[[gnu::always_inline]] inline void AppendLine(std::string& out, std::size_t texts, Write write) {
  const std::size_t room = texts + kRecordNumbersRoom;
  char stackLine[kStackLineRoom];
  char* line = stackLine;
  if (room > kStackLineRoom) {
    const std::size_t start = out.size();
    out.resize(start + room);
    line = out.data() + start;
  }
  char* const end = write(line);
  if (line == stackLine) {
    out.append(stackLine, static_cast<std::size_t>(end - stackLine));
  } else {
    out.resize(static_cast<std::size_t>(end - out.data()));
  }
}

}  // namespace

void WriteGridRecord(std::string& out, std::string_view identifier, std::string_view zText,
                     std::size_t fieldCount, std::string_view extraFields, double x, double y,
                     int xyDecimals, char separator) {
  const std::string_view z = FieldValue(zText);
  const int places = DecimalPlaces(xyDecimals);
  AppendLine(out, identifier.size() + z.size() + extraFields.size(), [&](char* at) {
    at = Put(at, identifier);
    *at++ = separator;
    if (HasResult(x, y)) {
      at = WriteFixed(at, x, places);
      *at++ = separator;
      at = WriteFixed(at, y, places);
    } else {
      at = PutNoResult(at, separator);
    }
    *at++ = separator;
    at = WriteReprintedDecimal(at, z, places);
    return PutLineTail(at, fieldCount, extraFields, separator);
  });
}

void WriteGeographicRecord(std::string& out, std::string_view identifier, std::string_view zText,
                           std::size_t fieldCount, std::string_view extraFields, double longitude,
                           double latitude, bool dmsOutput, int secondsDecimals, int degreeDecimals,
                           char separator, std::string_view degreeSign) {
  if (!dmsOutput && (degreeDecimals < 0 || degreeDecimals > kMaxFixedPrecision)) {
    // Decimals beyond what a line's room holds, as printf writes them.
    out.append(identifier);
    out.push_back(separator);
    if (HasResult(longitude, latitude)) {
      AppendFixed(out, longitude, degreeDecimals);
      out.push_back(separator);
      AppendFixed(out, latitude, degreeDecimals);
    } else {
      out.append(separator == kColumnSeparator ? std::string_view("* *") : std::string_view(&separator, 1));
    }
    out.push_back(separator);
    out.append(zText);
    if (fieldCount > kMinimumRecordFields) {
      out.push_back(separator);
      out.append(extraFields);
    }
    out.append(kLineEnd);
    return;
  }
  AppendLine(out, identifier.size() + zText.size() + extraFields.size(), [&](char* at) {
    at = Put(at, identifier);
    *at++ = separator;
    if (!HasResult(longitude, latitude)) {
      at = PutNoResult(at, separator);
    } else if (dmsOutput) {
      at = WriteDms(at, longitude, secondsDecimals, degreeSign);
      *at++ = separator;
      at = WriteDms(at, latitude, secondsDecimals, degreeSign);
    } else {
      at = WriteFixed(at, longitude, degreeDecimals);
      *at++ = separator;
      at = WriteFixed(at, latitude, degreeDecimals);
    }
    *at++ = separator;
    at = Put(at, zText);
    return PutLineTail(at, fieldCount, extraFields, separator);
  });
}

}  // namespace tanjova
