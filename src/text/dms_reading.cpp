#include "text/dms_reading.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/dms.h"
#include "text/leading_decimal.h"
#include "text/powers_of_ten.h"
#include "text/white_space.h"

namespace tanjova {

namespace {

constexpr double kMinutesPerDegree = 60.0;
constexpr double kSecondsPerMinute = 60.0;
constexpr std::size_t kMostPieces = 3;  // degrees, minutes, seconds

// The minutes and seconds marks beside ' and " (the degree signs are AppendDms's).
constexpr std::string_view kUtf8Prime = "\xE2\x80\xB2";        // minutes
constexpr std::string_view kUtf8DoublePrime = "\xE2\x80\xB3";  // seconds

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The blanks that may separate the pieces and marks inside the text.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void SkipBlanks(std::string_view text, std::size_t& at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
}

// +1 for N and E (north, east), -1 for S and W, 0 for every other character.
int HemisphereSign(char c) {
  switch (c) {
    case 'N':
    case 'n':
    case 'E':
    case 'e':
      return 1;
    case 'S':
    case 's':
    case 'W':
    case 'w':
      return -1;
    default:
      return 0;
  }
}

// Whether the hemisphere letter `c` belongs to the axis: N and S to latitudes, E and W
// to longitudes, any of them to an angle of either axis.
bool LetterFitsAxis(char c, AngleAxis axis) {
  switch (axis) {
    case AngleAxis::kLatitude:
      return c != 'E' && c != 'e' && c != 'W' && c != 'w';
    case AngleAxis::kLongitude:
      return c != 'N' && c != 'n' && c != 'S' && c != 's';
    case AngleAxis::kEither:
      break;
  }
  return true;
}

// The length of the mark at the start of `rest`, 0 when it holds none of that kind.
std::size_t DegreeMarkLength(std::string_view rest) {
  if (rest.starts_with(kLatin1DegreeSign) || rest.starts_with('d') || rest.starts_with('D')) {
    return 1;
  }
  return rest.starts_with(kUtf8DegreeSign) ? kUtf8DegreeSign.size() : 0;
}

std::size_t MinuteMarkLength(std::string_view rest) {
  if (rest.starts_with("''")) return 0;  // the seconds mark
  if (rest.starts_with('\'')) return 1;
  return rest.starts_with(kUtf8Prime) ? kUtf8Prime.size() : 0;
}

std::size_t SecondMarkLength(std::string_view rest) {
  if (rest.starts_with("\"\"") || rest.starts_with("''")) return 2;
  if (rest.starts_with('"')) return 1;
  return rest.starts_with(kUtf8DoublePrime) ? kUtf8DoublePrime.size() : 0;
}

struct Piece {
  double value = 0.0;
  bool hasFraction = false;
  // The whole part is below 60: the piece may be minutes or seconds, also when its
  // fraction rounds the value up to 60.0 (which then carries).
  bool wholeBelowSixty = false;
};

// Whole pieces of up to this many digits are read as integers: exact in a double.
constexpr std::size_t kExactWholeDigits = 15;

// The piece at `at`: digits with an optional "." and fraction digits, at least one
// digit in all, read as ReadDecimalNumberIfAny reads it. Nothing when there is none or
// its value is beyond the range of double; `at` moves past it.
std::optional<Piece> ReadPiece(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  std::uint64_t whole = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    whole = whole * 10 + static_cast<unsigned>(text[at] - '0');  // wraps past 19 digits
  }
  std::size_t digits = at - start;
  const bool wholeBelowSixty = digits <= kExactWholeDigits && whole < 60;
  const bool hasFraction = at < text.size() && text[at] == '.';
  if (!hasFraction && digits > 0 && digits <= kExactWholeDigits) {
    return Piece{static_cast<double>(whole), false, wholeBelowSixty};
  }
  if (hasFraction) {
    const std::size_t fraction = ++at;
    // The digits as one integer while they are few enough to be exact, as the reader
    // of decimal numbers gathers them.
    std::uint64_t significand = whole;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
      significand = significand * 10 + static_cast<unsigned>(text[at] - '0');  // may wrap
    }
    const std::size_t fractionDigits = at - fraction;
    digits += fractionDigits;
    if (digits > 0 && digits <= kExactWholeDigits) {
      // Below 10^15, so exact in a double, and scaled by an exact power of ten: the
      // same correctly rounded quotient that ReadDecimalNumberIfAny computes.
      const double value =
          static_cast<double>(significand) / kExactPowersOfTen[fractionDigits];
      return Piece{value, true, wholeBelowSixty};
    }
  }
  if (digits == 0) return std::nullopt;
  std::size_t end = 0;
  const std::optional<double> value = ReadLeadingDecimal(text.substr(start, at - start), end);
  if (!value) return std::nullopt;
  return Piece{*value, hasFraction, wholeBelowSixty};
}

// The pieces of an angle as they are read.
struct Pieces {
  Piece piece[kMostPieces];
  std::size_t count = 0;

  // Reads one more piece at `at`: only after a piece without a fraction.
  bool Add(std::string_view text, std::size_t& at) {
    if (count == kMostPieces || (count > 0 && piece[count - 1].hasFraction)) return false;
    const std::optional<Piece> next = ReadPiece(text, at);
    if (!next) return false;
    piece[count++] = *next;
    return true;
  }
};

// Whether `at` is the end of the text or a hemisphere letter, after blanks.
bool AtEndOrLetter(std::string_view text, std::size_t at) {
  SkipBlanks(text, at);
  return at == text.size() || HemisphereSign(text[at]) != 0;
}

// After the degrees and their sign: minutes and seconds, each followed by its mark
// and optional blanks; the last piece may go without its mark ("101d30'15",
// "101d30"). Stops before a hemisphere letter or the end.
bool ReadMarkedPieces(std::string_view text, std::size_t& at, Pieces& pieces) {
  for (std::size_t (*markLength)(std::string_view) : {MinuteMarkLength, SecondMarkLength}) {
    SkipBlanks(text, at);
    if (at == text.size() || HemisphereSign(text[at]) != 0) return true;
    if (!pieces.Add(text, at)) return false;
    const std::size_t mark = markLength(text.substr(at));
    if (mark == 0) return AtEndOrLetter(text, at);
    at += mark;
  }
  SkipBlanks(text, at);
  return true;
}

// Whether what follows a number (`afterBlanks`: with blanks between) makes it the
// degrees or minutes of a longer angle: a mark the reader knows, whole, a colon, a
// hemisphere letter, or after blanks a further piece.
bool ContinuesAngle(std::string_view rest, bool afterBlanks) {
  const char c = rest[0];
  if (afterBlanks && (IsDigit(c) || c == '.')) return true;
  if (c == ':' || c == '"' || HemisphereSign(c) != 0) return true;
  return DegreeMarkLength(rest) > 0 || rest.starts_with('\'') || rest.starts_with(kUtf8Prime) ||
         rest.starts_with(kUtf8DoublePrime);
}

// Reads the digits at `at` into `value` (wrapping past 19 digits); returns how many. A
// byte other than a digit must follow them before the end of the text: the loop looks
// for no end.
std::size_t ReadDigitsBeforeMark(const char*& at, std::uint64_t& value) {
  const char* const start = at;
  for (; IsDigit(*at); ++at) value = value * 10 + static_cast<unsigned>(*at - '0');
  return static_cast<std::size_t>(at - start);
}

constexpr std::uint64_t kTenToThe[9] = {1,      10,      100,      1000,     10000,
                                        100000, 1000000, 10000000, 100000000};

// Whether the `count` bytes (1 to 8) before `end` are all digits, and `value` their
// number: the eight bytes before `end` (inside the text) read as one word, those below
// the digits taken as zeros.
bool ReadDigitsEndingAt(const char* end, int count, std::uint64_t& value) {
  constexpr std::uint64_t kZeros = 0x3030303030303030;
  std::uint64_t word;
  std::memcpy(&word, end - 8, sizeof word);
  const std::uint64_t below = (std::uint64_t{1} << (8 * (8 - count))) - 1;  // the bytes before
  word = (word & ~below) | (kZeros & below);
  return leading_decimal::ReadEightDigits(reinterpret_cast<const char*>(&word), value);
}

// ReadDigitsBeforeMark for a `value` of 0, with the usual two digits and the mark
// (`mark`) after them taken at once.
std::size_t ReadPieceDigits(const char*& at, char mark, std::uint64_t& value) {
  if (IsDigit(at[0]) && IsDigit(at[1]) && at[2] == mark) {
    value = static_cast<unsigned>(at[0] - '0') * 10 + static_cast<unsigned>(at[1] - '0');
    at += 2;
    return 2;
  }
  return ReadDigitsBeforeMark(at, value);
}

// The usual form of an angle, as AppendDms writes it: an optional "-", the degrees, a
// degree mark, the minutes, "'", the seconds with an optional fraction and '"', with
// nothing around it (no white space, no hemisphere letter) and at most 15 digits in a
// piece. Read in one pass into `angle`, the value ReadDmsAngle computes for it (the same
// pieces, read as ReadPiece reads them, and the same sum); false, for ReadDmsAngle to
// read it, when the text is of another form or a piece is out of range. The closing '"'
// is looked for first: every piece then ends before the end of the text.
bool ReadUsualDms(std::string_view text, double& angle) {
  if (text.empty() || text.back() != '"') return false;
  const char* at = text.data();
  const char* const last = at + text.size() - 1;  // the '"'
  const bool minus = *at == '-';
  if (minus) ++at;
  std::uint64_t degrees = 0;
  const std::size_t degreeDigits = ReadDigitsBeforeMark(at, degrees);
  if (degreeDigits == 0 || degreeDigits > kExactWholeDigits) return false;
  std::size_t mark = 0;
  if (*at == kLatin1DegreeSign[0] || *at == 'd' || *at == 'D') {
    mark = 1;
  } else if (last - at >= 2 && std::string_view(at, 2) == kUtf8DegreeSign) {
    mark = kUtf8DegreeSign.size();
  } else {
    return false;
  }
  at += mark;  // at most at the '"'
  std::uint64_t minutes = 0;
  const std::size_t minuteDigits = ReadPieceDigits(at, '\'', minutes);
  if (minuteDigits == 0 || minuteDigits > kExactWholeDigits || minutes >= 60) return false;
  if (*at != '\'') return false;
  ++at;  // before the '"' or on it
  std::uint64_t seconds = 0;  // the digits of the seconds, fraction included
  const std::size_t wholeDigits = ReadPieceDigits(at, '.', seconds);
  if (wholeDigits > kExactWholeDigits || seconds >= 60) return false;
  const bool hasFraction = *at == '.';
  std::size_t fractionDigits = 0;
  if (hasFraction) {
    ++at;
    fractionDigits = static_cast<std::size_t>(last - at);
    std::uint64_t fraction = 0;
    if (fractionDigits >= 1 && fractionDigits <= 8 && last - text.data() >= 8 &&
        ReadDigitsEndingAt(last, static_cast<int>(fractionDigits), fraction)) {
      // The usual few decimals, all digits up to the '"', at once.
      seconds = seconds * kTenToThe[fractionDigits] + fraction;
      at = last;
    } else {
      fractionDigits = ReadDigitsBeforeMark(at, seconds);
    }
  }
  const std::size_t secondDigits = wholeDigits + fractionDigits;
  if (secondDigits == 0 || secondDigits > kExactWholeDigits) return false;
  if (at != last) return false;
  const double secondsValue =
      hasFraction ? static_cast<double>(seconds) / kExactPowersOfTen[fractionDigits]
                  : static_cast<double>(seconds);
  const double sum =
      static_cast<double>(degrees) +
      (static_cast<double>(minutes) + secondsValue / kSecondsPerMinute) / kMinutesPerDegree;
  angle = minus ? -sum : sum;
  return true;
}

}  // namespace

std::optional<double> ReadDmsAngle(std::string_view text, AngleAxis axis) {
  if (double angle; ReadUsualDms(text, angle)) return angle;
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsWhiteSpace(text[first])) ++first;
  while (last > first && IsWhiteSpace(text[last - 1])) --last;
  text = text.substr(first, last - first);

  std::size_t at = 0;
  int hemisphere = 0;
  if (at < text.size() && HemisphereSign(text[at]) != 0) {
    if (!LetterFitsAxis(text[at], axis)) return std::nullopt;
    hemisphere = HemisphereSign(text[at++]);
    SkipBlanks(text, at);
  }
  // A plus sign goes with a hemisphere letter; a minus does not (S and W say it).
  const bool signPresent = at < text.size() && (text[at] == '-' || text[at] == '+');
  const bool minus = signPresent && text[at] == '-';
  if (signPresent) {
    if (minus && hemisphere != 0) return std::nullopt;
    ++at;
  }

  Pieces pieces;
  if (!pieces.Add(text, at)) return std::nullopt;
  if (const std::size_t mark = DegreeMarkLength(text.substr(at)); mark > 0) {
    at += mark;
    if (!ReadMarkedPieces(text, at, pieces)) return std::nullopt;
  } else if (at < text.size() && text[at] == ':') {
    while (at < text.size() && text[at] == ':') {
      ++at;
      if (!pieces.Add(text, at)) return std::nullopt;
    }
  } else {
    for (;;) {
      std::size_t next = at;
      SkipBlanks(text, next);
      if (next == at || next == text.size() || !(IsDigit(text[next]) || text[next] == '.')) break;
      at = next;
      if (!pieces.Add(text, at)) return std::nullopt;
    }
  }

  SkipBlanks(text, at);
  if (at < text.size() && HemisphereSign(text[at]) != 0) {
    if (hemisphere != 0 || minus || !LetterFitsAxis(text[at], axis)) return std::nullopt;
    hemisphere = HemisphereSign(text[at++]);
  }
  if (at != text.size()) return std::nullopt;

  // Minutes and seconds below 60 as written; a fraction that rounds them to 60.0
  // carries in the sum.
  for (std::size_t i = 1; i < pieces.count; ++i) {
    if (!pieces.piece[i].wholeBelowSixty) return std::nullopt;
  }
  const double degrees = pieces.piece[0].value;
  const double minutes = pieces.count > 1 ? pieces.piece[1].value : 0.0;
  const double seconds = pieces.count > 2 ? pieces.piece[2].value : 0.0;
  const double angle = degrees + (minutes + seconds / kSecondsPerMinute) / kMinutesPerDegree;
  if (!std::isfinite(angle)) return std::nullopt;
  return minus || hemisphere < 0 ? -angle : angle;
}

namespace {

// What ReadUsualAngleStart found at the start of a field.
enum class UsualStart {
  kOther,          // none of the usual forms: the general way reads it
  kNumber,         // a usual decimal number, read
  kMarkedDegrees,  // digits and a degree mark (or its first byte): the usual DMS form's start
};

// The usual form of a decimal angle: an optional "-", digits and an optional "." with
// digits after it, with nothing around it, at most 19 digits in all and their integer
// at most 2^53. Read into `angle`, the number ReadLeadingDecimal reads from it (the same
// integer scaled by the same exact power of ten); the last eight decimals are read at
// once.
UsualStart ReadUsualAngleStart(std::string_view text, double& angle) {
  constexpr std::size_t kMostDigits = 19;  // their integer stays below 2^64
  const char* at = text.data();
  const char* const end = at + text.size();
  if (at == end) return UsualStart::kOther;
  const bool minus = *at == '-';
  if (minus) ++at;
  const char* const first = at;
  std::uint64_t significand = 0;  // wraps past 19 digits
  for (; at != end && IsDigit(*at); ++at) {
    significand = significand * 10 + static_cast<unsigned>(*at - '0');
  }
  if (at == first) return UsualStart::kOther;
  std::size_t fractionDigits = 0;
  const bool point = at != end;
  if (point) {
    if (*at != '.') {
      const bool mark = *at == kLatin1DegreeSign[0] || *at == kUtf8DegreeSign[0] ||
                        *at == 'd' || *at == 'D';
      return mark ? UsualStart::kMarkedDegrees : UsualStart::kOther;
    }
    const char* const fraction = ++at;
    const char* const lastEight = end - at >= 8 ? end - 8 : end;
    for (; at != lastEight && IsDigit(*at); ++at) {
      significand = significand * 10 + static_cast<unsigned>(*at - '0');
    }
    if (at != lastEight) return UsualStart::kOther;
    if (lastEight != end) {
      std::uint64_t eight = 0;
      if (!leading_decimal::ReadEightDigits(lastEight, eight)) return UsualStart::kOther;
      significand = significand * 100000000 + eight;
    }
    fractionDigits = static_cast<std::size_t>(end - fraction);
  }
  // All of the text after the sign is digits, but for the point.
  const std::size_t digits = static_cast<std::size_t>(end - first) - (point ? 1 : 0);
  if (digits > kMostDigits || significand > leading_decimal::kExactIntegerLimit) {
    return UsualStart::kOther;
  }
  const double value =
      static_cast<double>(significand) / kExactPowersOfTen[fractionDigits];
  angle = minus ? -value : value;
  return UsualStart::kNumber;
}

template <AngleAxis axis>
std::optional<double> ReadAngleOfAxisIfAny(std::string_view text) {
  double angle = 0.0;
  switch (ReadUsualAngleStart(text, angle)) {
    case UsualStart::kNumber:
      return angle;
    case UsualStart::kMarkedDegrees:
      if (ReadUsualDms(text, angle)) return angle;
      break;
    case UsualStart::kOther:
      break;
  }
  std::size_t end = 0;
  const std::optional<double> number = ReadLeadingDecimal(text, end);
  if (number) {
    if (end == text.size()) return number;
    // Degrees and their mark, the usual start of an angle: straight to its reader.
    if (const char c = text[end]; c == kLatin1DegreeSign[0] || c == 'd' || c == 'D') {
      return ReadDmsAngle(text, axis);
    }
    std::size_t at = end;
    while (at < text.size() && IsWhiteSpace(text[at])) ++at;
    if (at == text.size()) return number;
    if (!ContinuesAngle(text.substr(at), at > end)) {
      // Further digits after the number belong to something this reader does not
      // know ("101-30-15", "101.30.15", "101,5"): no number rather than a part of one.
      if (HasDigit(text.substr(at))) return std::nullopt;
      return number;
    }
  }
  return ReadDmsAngle(text, axis);
}

}  // namespace

std::optional<double> ReadAngleIfAny(std::string_view text) {
  return ReadAngleOfAxisIfAny<AngleAxis::kEither>(text);
}

std::optional<double> ReadLongitudeIfAny(std::string_view text) {
  return ReadAngleOfAxisIfAny<AngleAxis::kLongitude>(text);
}

std::optional<double> ReadLatitudeIfAny(std::string_view text) {
  return ReadAngleOfAxisIfAny<AngleAxis::kLatitude>(text);
}

}  // namespace tanjova
