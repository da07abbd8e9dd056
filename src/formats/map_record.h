#pragma once
// A point record as the map formats (KML and GeoJSON) write it, and the texts they
// share: a field's text as UTF-8 and the numbers of a position.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "formats/column_names.h"
#include "formats/point_file_layout.h"
#include "text/fixed_text.h"
#include "text/short_copy.h"
#include "text/utf8_text.h"
#include "text/word_bytes.h"

namespace tanjova {

// The names of a job's fields as GeoJSON writes them around the identifier's text in a
// Feature's properties, worked out once for all its records (MapNameMarkupOf) rather
// than looked at for each. (KML's one name, that of Z, costs a Placemark less as it is.)
struct MapNameMarkup {
  std::string jsonIdentifier;  // the identifier's property name as a JSON string, then ':'
  std::string jsonZ;           // ',', the Z field's property name as a JSON string, ':'
};

struct MapRecord {
  std::string_view identifier;  // the field as it stands in the line, quotes included
  std::string_view zText;       // likewise
  std::span<const std::string_view> extraFields;  // fifth and later fields as they stand
  int firstExtraField = 5;                        // the field number of extraFields[0]
  double longitude, latitude;  // WGS84 degrees; NaN when the record has no result
  // The names of the fields (column_names.h); null for "id", "h" and "field5", ...
  const FieldNames* names = nullptr;
  // The height the path computed (metres), written as the altitude in place of the Z
  // text's number with `altitudeDecimals` places; NaN for the Z text's.
  double altitude = std::numeric_limits<double>::quiet_NaN();
  int altitudeDecimals = 7;
  // The text the altitude is read from, when not zText (zText with its decimal comma
  // made a point).
  std::optional<std::string_view> altitudeText = std::nullopt;
  // The names' markup (MapNameMarkupOf of the names and the text's encoding); null for
  // the writers to work it out.
  const MapNameMarkup* nameMarkup = nullptr;
};

// The names of the fields of a record that has none of its own: those of a latitude and
// longitude target.
const FieldNames& DefaultMapFieldNames();

// The names of a record's fields: its own, or DefaultMapFieldNames.
inline const FieldNames& NamesOf(const MapRecord& record) {
  return record.names != nullptr ? *record.names : DefaultMapFieldNames();
}

// The markup of `names`, whose texts are in `encoding`, as the GeoJSON writer writes it
// for each record.
MapNameMarkup MapNameMarkupOf(const FieldNames& names, TextEncoding encoding);

// Appends the Z text's number as JSON and the altitudes write it (shortest round trip);
// false, appending nothing, when the text is no number.
bool AppendZNumberIfAny(std::string& out, std::string_view zText);

// Both coordinates are finite: the record has a position.
inline bool HasPosition(const MapRecord& record) {
  return std::isfinite(record.longitude) && std::isfinite(record.latitude);
}

// Appends the text a field holds as UTF-8 (see AppendAsUtf8): a field that begins with
// a double quote loses its quotes and each "" inside stands for one quote; anything
// after the closing quote is kept.
void AppendFieldText(std::string& out, std::string_view field, TextEncoding encoding);

// Appends the position as KML and GeoJSON both write it, "longitude,latitude" with
// `degreeDecimals` places as AppendFixed writes them but never as a negative zero
// ("-0.000" is written "0.000"), then the altitude: the computed one where the record
// has it, else the Z text's (AppendAltitudeIfAny). Returns where in `out` the number
// of the Z text itself (zText, as AppendZNumberIfAny writes it) starts when the
// altitude is that number, for a writer that writes it again; else std::string::npos.
std::size_t AppendCoordinates(std::string& out, const MapRecord& record, int degreeDecimals);

// The name of the record's extra field `i` (0 for extraFields[0]).
inline std::string ExtraFieldName(const MapRecord& record, const FieldNames& names, std::size_t i) {
  return names.ExtraName(static_cast<std::size_t>(record.firstExtraField) - kFirstExtraField + i);
}

// The bytes of the extra fields and their names (ExtraFieldName) together, at most.
inline std::size_t ExtraFieldsRoom(const MapRecord& record, const FieldNames& names) {
  // A name is the header's or "field" and a number of at most 20 digits.
  constexpr std::size_t kNumberedNameRoom = 25;
  const std::size_t first = static_cast<std::size_t>(record.firstExtraField) - kFirstExtraField;
  std::size_t room = 0;
  for (std::size_t i = 0; i < record.extraFields.size(); ++i) {
    const std::size_t index = first + i;
    room += record.extraFields[i].size() + kNumberedNameRoom +
            (index < names.extra.size() ? names.extra[index].size() : 0);
  }
  return room;
}

// Whether WriteCoordinates takes the record's places: the degrees' and, where the
// record has a computed altitude, the altitude's are those WriteFixed writes.
inline bool WritesCoordinates(const MapRecord& record, int degreeDecimals) {
  const auto quick = [](int decimals) { return decimals >= 0 && decimals <= kMaxFixedPrecision; };
  return quick(degreeDecimals) &&
         (!std::isfinite(record.altitude) || quick(record.altitudeDecimals));
}

// The room that WriteCoordinates needs at its `at` (bytes).
inline std::size_t CoordinatesRoom(const MapRecord& record) {
  return 3 * kDecimalTextRoom + 2 + record.zText.size() + 32;
}

// Whether `zText` is a number's own shortest text, which WriteZNumberIfAny copies as it
// stands: "[-]digits[.digits]" of at most 15 bytes, with no leading zero but a lone one
// ("0", "0.25", not "-0") and a fraction that ends in a nonzero digit; the usual
// height, "123.456". Such a text holds nothing that XML or JSON escapes. Its digits are
// checked 8 bytes at a time, inline: the map formats ask it of every record.
inline bool IsShortestDecimal(std::string_view zText) {
  using namespace word_bytes;
  constexpr std::size_t kMaxBytes = 15;  // so at most 15 digits: every double tells them apart
  if (zText.empty() || zText.size() > kMaxBytes) return false;
  const bool negative = zText[0] == '-';
  const char* const digits = zText.data() + negative;
  const std::size_t size = zText.size() - negative;
  if (size == 0) return false;
  const std::size_t lowSize = size < 8 ? size : 8;
  const std::uint64_t low = LoadWord(digits, lowSize);
  const std::uint64_t lowPoints = BytesOf(low, '.') & FirstBytes(lowSize);
  if ((NonDigits(low) & FirstBytes(lowSize)) != lowPoints) return false;
  std::uint64_t highPoints = 0;
  if (size > 8) {
    const std::uint64_t high = LoadWord(digits + 8, size - 8);
    highPoints = BytesOf(high, '.') & FirstBytes(size - 8);
    if ((NonDigits(high) & FirstBytes(size - 8)) != highPoints) return false;
  }
  // Digits and at most one point.
  if ((lowPoints & (lowPoints - 1)) != 0 || (highPoints & (highPoints - 1)) != 0 ||
      (lowPoints != 0 && highPoints != 0)) {
    return false;
  }
  const char first = digits[0];
  const char last = digits[size - 1];
  if (first == '.') return false;                                        // ".5"
  if (first == '0' && (size == 1 ? negative : digits[1] != '.')) return false;  // "-0", "007"
  return (lowPoints | highPoints) == 0 || (last != '.' && last != '0');  // not "12.", "1.50"
}

// AppendCoordinates written at `at`, which has CoordinatesRoom(record) bytes of room,
// for the places WritesCoordinates takes. `zNumber` is where the number of the Z text
// itself starts when the altitude is that number (it ends at `end`); else nullptr.
// `zTextIsShortest` tells that IsShortestDecimal(record.zText) holds, where the writer
// has asked it already.
// Inline: the map formats write it for every record.
struct WrittenCoordinates {
  char* end;
  const char* zNumber;
};
[[gnu::always_inline]] inline WrittenCoordinates WriteCoordinates(char* at,
                                                                  const MapRecord& record,
                                                                  int degreeDecimals,
                                                                  bool zTextIsShortest = false);

// AppendZNumberIfAny written at `at`, which has zText.size() + 32 bytes of room; returns
// the end of the number, or nullptr when the text is no number.
char* WriteZNumberIfAny(char* at, std::string_view zText);

// The number text [at, end) without its minus sign where it is a negative zero ("-0.000"
// is "0.000"); returns its end.
char* DropNegativeZeroSign(char* at, char* end);

// Writes `degrees` at `at` as AppendFixed appends it, without the sign of a text that
// rounds to zero; `at` has kDecimalTextRoom bytes of room. Returns the end of the text.
inline char* WriteDegrees(char* at, double degrees, int decimals) {
  char* const end = WriteFixed(at, degrees, decimals);
  // Only an angle with the sign bit above -1 can round to "-0": the rest is written as it is.
  if (!(std::signbit(degrees) && degrees > -1.0)) return end;
  return DropNegativeZeroSign(at, end);
}

inline WrittenCoordinates WriteCoordinates(char* at, const MapRecord& record,
                                           int degreeDecimals, bool zTextIsShortest) {
  at = WriteDegrees(at, record.longitude, degreeDecimals);
  *at++ = ',';
  at = WriteDegrees(at, record.latitude, degreeDecimals);
  if (std::isfinite(record.altitude)) {
    *at++ = ',';
    return {WriteDegrees(at, record.altitude, record.altitudeDecimals), nullptr};
  }
  if (zTextIsShortest && !record.altitudeText) {
    *at++ = ',';
    return {CopyShortText(at, record.zText), at};
  }
  char* const number = WriteZNumberIfAny(at + 1, record.altitudeText.value_or(record.zText));
  if (number == nullptr) return {at, nullptr};
  *at = ',';
  return {number, record.altitudeText ? nullptr : at + 1};
}

// Appends ",<altitude>" when the Z text (its quotes dropped) reads as a decimal number
// (ReadDecimalNumberIfAny): the shortest text that reads back as the same double, and
// "0" for a negative zero. Appends nothing otherwise.
void AppendAltitudeIfAny(std::string& out, std::string_view zText);

// A record's markup is written into one buffer and appended to the output at once: on
// the stack for the usual record; a long one is written in place at the output's end,
// so that it takes no second copy of its size.
inline constexpr std::size_t kStackRecordRoom = 4096;

// Calls write(char* at) -> end with `room` bytes of room at `at` and appends what it
// wrote. `write` returns nullptr when it cannot write the record this way: then nothing
// is appended and the result is false.
// Inline, with one call of `write`, which is then inline too.
template <typename Write>
[[gnu::always_inline]] inline bool AppendWritten(std::string& out, std::size_t room, Write write) {
  char stackText[kStackRecordRoom];
  char* text = stackText;
  const std::size_t start = out.size();
  if (room > kStackRecordRoom) {
    out.resize(start + room);
    text = out.data() + start;
  }
  const char* const end = write(text);
  if (text == stackText) {
    if (end != nullptr) out.append(text, static_cast<std::size_t>(end - text));
  } else {
    out.resize(end == nullptr ? start : start + static_cast<std::size_t>(end - text));
  }
  return end != nullptr;
}

// Copies a constant text of the markup to `at`: its size known when compiled, so the
// copy is a few moves. Returns the end.
template <std::size_t N>
char* PutMarkup(char* at, const char (&text)[N]) {
  std::memcpy(at, text, N - 1);
  return at + (N - 1);
}

}  // namespace tanjova
