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
    {"record has no number in X or Y", "records have no number in X or Y", ""},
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

std::string LineList(const JobReport::Tally& tally) {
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
  if (tally.count < kLinesKept) tally.lines[tally.count] = line;
  ++tally.count;
}

void JobReport::Append(const JobReport& later, std::int64_t linesBefore) {
  for (int k = 0; k < kSuspectKindCount; ++k) {
    Tally& tally = tallies_[k];
    const Tally& more = later.tallies_[k];
    for (std::int64_t i = 0; i < std::min<std::int64_t>(more.count, kLinesKept); ++i) {
      if (tally.count + i < kLinesKept) tally.lines[tally.count + i] = more.lines[i] + linesBefore;
    }
    tally.count += more.count;
  }
  if (firstRecordLine_ == 0 && later.firstRecordLine_ != 0) {
    firstRecordLine_ = later.firstRecordLine_ + linesBefore;
  }
}

bool JobReport::Empty() const {
  return std::all_of(tallies_.begin(), tallies_.end(),
                     [](const Tally& tally) { return tally.count == 0; });
}

std::vector<std::string> JobReport::Messages(std::string_view zoneName) const {
  std::vector<std::string> messages;
  for (int k = 0; k < kSuspectKindCount; ++k) {
    const Tally& tally = tallies_[k];
    if (tally.count == 0) continue;
    const KindText& text = kKindTexts[k];
    std::string message = FormatText("%d ", {static_cast<long long>(tally.count)});
    const std::string_view sentence = tally.count == 1 ? text.one : text.several;
    if (static_cast<SuspectKind>(k) == SuspectKind::kOutsideZone) {
      AppendText(message, sentence, {zoneName});
    } else {
      message += sentence;
    }
    message += " (" + LineList(tally) + ")";
    message += text.consequence;
    if (static_cast<SuspectKind>(k) == SuspectKind::kNoNumber &&
        tally.lines[0] == firstRecordLine_) {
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
