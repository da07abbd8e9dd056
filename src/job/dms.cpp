/*
 * Splits an angle in decimal degrees into texts of degrees, minutes and seconds, and writes them
 * as one marked text. SplitParts does the work for both entry points. It rounds the magnitude to
 * 16 places and cuts off whole degrees and then whole minutes as texts. It keeps their values in
 * DmsParts so that CarryMinute can add to them. It adds the sign to the degree text last, so that
 * -0.25 gives degrees "-0" and minutes "15". AppendDms then rounds the seconds again to the places
 * asked for, and carries once more if that reaches 60.
 */
#include "job/dms.h"

#include <charconv>
#include <cmath>

#include "job/job_settings.h"
#include "job/number_text.h"

namespace {

// The texts of SplitDegreesMinutesSeconds together with the whole degrees and
// minutes they were cut from, for a later carry.
struct DmsParts {
  // Read from the angle, but used only as a text prefix that is added after every carry.
  bool negative = false;
  bool finite = true;
  // The values of the degree and minute texts, without a sign; CarryMinute adds one to these
  // values, not to the texts.
  double wholeDegrees = 0.0;
  double wholeMinutes = 0.0;
  std::string degrees;
  std::string minutes;
  std::string seconds;
};

// A text that from_chars cannot read leaves the value at 0.
double ReadBack(const std::string& text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string WholeText(double value) {
  std::string text;
  AppendDecimal(text, value, 0);
  return text;
}

// The part of a "%.Nf" text before its point.
std::string IntegerPart(const std::string& fixedText) {
  // A text without a point is returned whole.
  return fixedText.substr(0, fixedText.find('.'));
}

// One more minute: 60 minutes become a degree, and 360 degrees become 0.
void CarryMinute(DmsParts& parts) {
  // The minute text made here may be a single digit, which callers pad. The degree text gets no
  // sign, so callers strip the sign before this call and add it back after.
  const double minutes = parts.wholeMinutes + 1.0;
  if (minutes < 60.0) {
    parts.minutes = WholeText(minutes);
    return;
  }
  parts.minutes = "00";
  const double degrees = parts.wholeDegrees + 1.0;
  parts.degrees = WholeText(degrees == 360.0 ? 0.0 : degrees);
}

DmsParts SplitParts(double angle) {
  DmsParts parts;
  // For infinity or NaN only the degree text is made, with no places; `finite` being false tells
  // callers to ignore the other fields.
  if (!std::isfinite(angle)) {
    parts.finite = false;
    AppendFixed(parts.degrees, angle, 0);
    return parts;
  }
  parts.negative = angle < 0.0;
  const double magnitude = std::fabs(angle);

  std::string degreeText;
  // Rounding to 16 places first lets a value within rounding of 360 or of a multiple of 90 compare
  // equal to it below.
  AppendFixed(degreeText, magnitude, 16);
  double v = ReadBack(degreeText);
  // A full turn is written as 0.
  if (v == 360.0) {
    degreeText = "0.00000000";
    v = 0.0;
  }
  // Exact multiples of 90 get whole degrees and "00" for minutes and seconds; a negative 0 gets no
  // sign.
  if (v == 0.0 || v == 90.0 || v == 180.0 || v == 270.0) {
    parts.degrees = WholeText(v);
    if (parts.negative && v != 0.0) parts.degrees.insert(0, 1, '-');
    parts.minutes = "00";
    parts.seconds = "00";
    return parts;
  }

  parts.degrees = IntegerPart(degreeText);
  parts.wholeDegrees = ReadBack(parts.degrees);

  // Example: 101.5 gives degrees "101", m = 30 and minutes "30".
  const double m = (v - parts.wholeDegrees) * 60.0;
  std::string minuteText;
  AppendFixed(minuteText, m, 16);
  parts.minutes = IntegerPart(minuteText);
  parts.wholeMinutes = ReadBack(parts.minutes);

  // If the minute text rounded up to the next integer, m minus wholeMinutes is a tiny negative
  // number; fabs keeps s non-negative.
  const double s = std::fabs(m - parts.wholeMinutes) * 60.0;
  AppendFixed(parts.seconds, s, 7);
  // Seconds of 59.99999996 or more round to 60 at seven places; they become "00" and add a minute.
  if (ReadBack(IntegerPart(parts.seconds)) >= 60.0) {
    parts.seconds = "00";
    CarryMinute(parts);
  }
  // A one-digit minute, whether from the cut or from CarryMinute, is padded to two digits.
  if (parts.minutes.size() == 1) parts.minutes.insert(0, 1, '0');
  if (parts.negative) parts.degrees.insert(0, 1, '-');
  return parts;
}

}  // namespace

DegreesMinutesSeconds SplitDegreesMinutesSeconds(double angle) {
  DmsParts parts = SplitParts(angle);
  // A non-finite angle returns its degree text with "00" for minutes and seconds.
  if (!parts.finite) return {parts.degrees, "00", "00"};
  return {std::move(parts.degrees), std::move(parts.minutes), std::move(parts.seconds)};
}

void AppendDms(std::string& out, double angle, int secondsDecimals) {
  DmsParts parts = SplitParts(angle);
  if (!parts.finite) {
    out.append(parts.degrees);
    return;
  }
  std::string seconds;
  // The seven-place seconds are read back and rounded again to secondsDecimals; for example,
  // 59.996 becomes 60 at two places and so triggers the carry below.
  AppendDecimal(seconds, ReadBack(parts.seconds), secondsDecimals);
  if (ReadBack(seconds) >= 60.0) {
    // Rounding to fewer places reached a whole minute: carry once more. The
    // degrees and minutes texts are rebuilt without the sign first.
    if (parts.negative) parts.degrees.erase(0, 1);
    seconds.clear();
    AppendDecimal(seconds, 0.0, secondsDecimals);
    CarryMinute(parts);
    if (parts.minutes.size() == 1) parts.minutes.insert(0, 1, '0');
    if (parts.negative) parts.degrees.insert(0, 1, '-');
  }
  out.append(parts.degrees);
  out.push_back(kDegreeSign);
  out.append(parts.minutes);
  out.push_back('\'');
  out.append(seconds);
  out.push_back('"');
}

std::string FormatDms(double angle, int secondsDecimals) {
  std::string text;
  AppendDms(text, angle, secondsDecimals);
  return text;
}

// The places are read from the global settings on each call, so a change to
// g_settings.secondsDecimals shows in the next text.
std::string FormatDms(double angle) { return FormatDms(angle, g_settings.secondsDecimals); }
