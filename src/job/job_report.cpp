/*
 * Counts a job's suspect records by kind and keeps the first kLinesKept line numbers of each.
 * Reports built over consecutive stretches of lines are merged with Append, which shifts the later
 * stretch's line numbers. Messages then turns each kind that has records into one sentence. Its
 * wording and example lines follow the file's delimiter and decimal separator, and it can add
 * hints for a decimal comma or a header line.
 */
#include "job/job_report.h"

#include <algorithm>

#include "text/text_format.h"

namespace tanjova {

namespace {

// Each kind's sentence: the count, what it means for one record or for several, the
// lines, then what follows from it.
struct KindText {
  std::string_view one;
  std::string_view several;
  std::string_view consequence;
};

// clang-format off
constexpr std::array<KindText, kSuspectKindCount> kKindTexts = {{
    {"record has no number in X or Y", "records have no number in X or Y",
     ": both coordinate fields are left empty"},
    {"record lies outside the zone %s", "records lie outside the zone %s",
     ": more than 0.1 degree beyond its area of use"},
    {"record lies outside Peninsular Malaysia", "records lie outside Peninsular Malaysia", ""},
    {"record has no result", "records have no result",
     ": a coordinate is not a finite number; both coordinate fields are left empty"},
    {"line was passed over", "lines were passed over",
     ": fewer than four fields; a point without a height needs an empty fourth field, as in "
     "P1,101.5,3.5,"},
}};
// clang-format on

// Column files (space delimited) have no empty field: "*" stands for one.
constexpr char kColumnDelimiter = ' ';
// Replaces the consequence of kNoNumber (index 0) and kNoResult (index 1) when the delimiter is a
// space.
constexpr std::string_view kEmptyInColumns[] = {
    ": both coordinate fields hold \"*\"",
    ": a coordinate is not a finite number; both coordinate fields hold \"*\"",
};

// What follows from a line of fewer than four fields, with an example line of four
// fields written as the file writes them.
void AppendPassedOverConsequence(std::string& message, ReportStyle style) {
  // With a comma delimiter, the table's own text and its example "P1,101.5,3.5," are used
  // unchanged.
  if (style.delimiter == ',') {
    message += kKindTexts[static_cast<int>(SuspectKind::kPassedOver)].consequence;
    return;
  }
  const std::string_view x = style.decimalComma ? "101,5" : "101.5";
  const std::string_view y = style.decimalComma ? "3,5" : "3.5";
  if (style.delimiter == kColumnDelimiter) {
    AppendText(message,
               ": fewer than four fields; a point without a height needs a fourth field, as in "
               "P1 %s %s *",
               {x, y});
    return;
  }
  // Any delimiter other than a tab or a space is shown as ";". With a tab and a decimal comma the
  // example reads P1<tab>101,5<tab>3,5<tab>.
  const std::string_view between = style.delimiter == '\t' ? "<tab>" : ";";
  AppendText(message,
             ": fewer than four fields; a point without a height needs an empty fourth field, "
             "as in P1%s%s%s%s%s",
             {between, x, between, y, between});
}

std::string LineList(const JobReport::Tally& tally) {
  // At most kLinesKept numbers are listed. With a count of 7 the text reads "lines a, b, c, d, e,
  // ...".
  const auto kept = static_cast<int>(std::min<std::int64_t>(tally.count, JobReport::kLinesKept));
  std::string text = kept == 1 ? "line " : "lines ";
  for (int i = 0; i < kept; ++i) {
    if (i > 0) text += ", ";
    AppendText(text, "%d", {static_cast<long long>(tally.lines[i])});
  }
  if (tally.count > kept) text += ", ...";
  return text;
}

}  // namespace

void JobReport::Note(SuspectKind kind, std::int64_t line) {
  Tally& tally = tallies_[static_cast<int>(kind)];
  // Only the first kLinesKept lines are stored, but the count keeps growing past them.
  if (tally.count < kLinesKept) tally.lines[tally.count] = line;
  ++tally.count;
}

void JobReport::NoteNoNumber(std::int64_t line, bool headerLike, bool decimalComma) {
  Note(SuspectKind::kNoNumber, line);
  // Only the first header-like record is remembered, for the header hint in Messages.
  if (headerLike && headerLikeLine_ == 0) headerLikeLine_ = line;
  decimalCommaSeen_ = decimalCommaSeen_ || decimalComma;
}

void JobReport::Append(const JobReport& later, std::int64_t linesBefore) {
  for (int k = 0; k < kSuspectKindCount; ++k) {
    Tally& tally = tallies_[k];
    const Tally& more = later.tallies_[k];
    // The later report's kept lines, shifted by linesBefore, fill only this tally's free slots.
    // With 3 kept here and 4 there, two are added and the count becomes 7.
    for (std::int64_t i = 0; i < std::min<std::int64_t>(more.count, kLinesKept); ++i) {
      if (tally.count + i < kLinesKept) tally.lines[tally.count + i] = more.lines[i] + linesBefore;
    }
    tally.count += more.count;
  }
  // The first record and the first header-like line come from the later report only when this one
  // has none.
  if (firstRecordLine_ == 0 && later.firstRecordLine_ != 0) {
    firstRecordLine_ = later.firstRecordLine_ + linesBefore;
  }
  if (headerLikeLine_ == 0 && later.headerLikeLine_ != 0) {
    headerLikeLine_ = later.headerLikeLine_ + linesBefore;
  }
  decimalCommaSeen_ = decimalCommaSeen_ || later.decimalCommaSeen_;
}

// Only the tallies count here: a noted record or header-like line alone leaves the report empty.
bool JobReport::Empty() const {
  return std::all_of(tallies_.begin(), tallies_.end(),
                     [](const Tally& tally) { return tally.count == 0; });
}

std::vector<std::string> JobReport::Messages(std::string_view zoneName, ReportStyle style) const {
  std::vector<std::string> messages;
  for (int k = 0; k < kSuspectKindCount; ++k) {
    const Tally& tally = tallies_[k];
    if (tally.count == 0) continue;
    const KindText& text = kKindTexts[k];
    std::string message = FormatText("%d ", {static_cast<long long>(tally.count)});
    const std::string_view sentence = tally.count == 1 ? text.one : text.several;
    // Only the outside-zone sentence holds a %s, which takes the zone's name.
    if (static_cast<SuspectKind>(k) == SuspectKind::kOutsideZone) {
      AppendText(message, sentence, {zoneName});
    } else {
      message += sentence;
    }
    message += " (" + LineList(tally) + ")";
    const auto kind = static_cast<SuspectKind>(k);
    if (kind == SuspectKind::kPassedOver) {
      AppendPassedOverConsequence(message, style);
    } else if ((kind == SuspectKind::kNoNumber || kind == SuspectKind::kNoResult) &&
               style.delimiter == kColumnDelimiter) {
      message += kEmptyInColumns[kind == SuspectKind::kNoResult ? 1 : 0];
    } else {
      message += text.consequence;
    }
    // The decimal-comma hint appears only when the job does not already read decimal commas and
    // the delimiter is not a comma.
    if (kind == SuspectKind::kNoNumber && decimalCommaSeen_ && !style.decimalComma &&
        style.delimiter != ',') {
      message += "; numbers written with a decimal comma need --decimal-separator comma";
    }
    if (kind == SuspectKind::kNoNumber && tally.lines[0] == firstRecordLine_ &&
        headerLikeLine_ == firstRecordLine_) {
      AppendText(
          message,
          "; if line %d is a header line, skip it: --header %d, or the window's Header box",
          {static_cast<long long>(firstRecordLine_), static_cast<long long>(firstRecordLine_)});
    }
    messages.push_back(std::move(message));
  }
  return messages;
}

}  // namespace tanjova
