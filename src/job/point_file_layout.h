#pragma once
// How a point file is laid out beyond its columns: the character between its fields,
// the encoding of its text, and the form of the output file.

#include <array>
#include <string_view>

// The character between fields. kSpace splits on runs of blanks and tabs (column
// files); the others on one character each, with the quoted-field rule.
enum class FieldDelimiter { kComma, kSemicolon, kTab, kSpace };

// The encoding of the input's text as the settings ask for it; kAuto decides from the
// input (a UTF-8 byte-order mark, or valid UTF-8 holding a multi-byte character).
enum class EncodingChoice { kAuto, kUtf8, kLatin1 };

// The encoding of a text as the job has decided it.
enum class TextEncoding { kUtf8, kLatin1 };

// The output file's form. KML and GeoJSON hold WGS84 longitude and latitude.
enum class OutputFormat { kCsv, kKml, kGeoJson };

// The byte a delimiter writes between fields (a blank for kSpace).
constexpr char DelimiterCharacter(FieldDelimiter delimiter) {
  switch (delimiter) {
    case FieldDelimiter::kSemicolon:
      return ';';
    case FieldDelimiter::kTab:
      return '\t';
    case FieldDelimiter::kSpace:
      return ' ';
    case FieldDelimiter::kComma:
      break;
  }
  return ',';
}

// The names the command line takes, in the order of each enum.
inline constexpr std::array<std::string_view, 4> kDelimiterNames = {"comma", "semicolon", "tab",
                                                                    "space"};
inline constexpr std::array<std::string_view, 3> kEncodingNames = {"auto", "utf-8", "latin-1"};
inline constexpr std::array<std::string_view, 3> kFormatNames = {"csv", "kml", "geojson"};

// The UTF-8 byte-order mark.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
