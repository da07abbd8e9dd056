#pragma once
// The report of a conversion job's suspect records: for each kind, how many and the
// file line numbers (counted from 1, header lines included) of the first few. Both
// front-ends show it; the command line's --strict turns it into a failure.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tanjova {

enum class SuspectKind {
  kNoNumber,          // X or Y holds no number (coordinate fields written empty)
  kOutsideZone,       // outside the zone's area of use, widened
  kOutsidePeninsula,  // outside Peninsular Malaysia
  kNoResult,          // a converted coordinate is not finite (written empty)
  kPassedOver,        // a line of fewer than four fields (no output line)
};
inline constexpr int kSuspectKindCount = 5;

// How the file writes its fields, for the words and examples of the report's messages.
struct ReportStyle {
  char delimiter = ',';       // between fields
  bool decimalComma = false;  // numbers are written with a decimal comma
};

class JobReport {
 public:
  // Line numbers kept per kind.
  static constexpr int kLinesKept = 5;

  struct Tally {
    std::int64_t count = 0;
    std::array<std::int64_t, kLinesKept> lines{};  // the first min(count, kLinesKept)
  };

  // A record on `line` of the kind.
  void Note(SuspectKind kind, std::int64_t line);

  // A record on `line` without a number in X or Y (kNoNumber). `headerLike`: a field
  // without a number holds no number at its start either, as a header's words do;
  // `decimalComma`: a field reads as a number with a decimal comma.
  void NoteNoNumber(std::int64_t line, bool headerLike, bool decimalComma);

  // The line of the first record (a record with four fields or more), once.
  void NoteRecord(std::int64_t line) {
    if (firstRecordLine_ == 0) firstRecordLine_ = line;
  }

  // Adds the report of the lines that follow this one's, whose line numbers count
  // from 1 after `linesBefore` lines.
  void Append(const JobReport& later, std::int64_t linesBefore);

  const Tally& Of(SuspectKind kind) const { return tallies_[static_cast<int>(kind)]; }
  bool Empty() const;

  // One sentence per kind found, in the order of SuspectKind ("3 records have no
  // number in X or Y (lines 1, 7, 9)"); `zoneName` names the zone in its sentence, and
  // its examples and words follow `style`.
  std::vector<std::string> Messages(std::string_view zoneName, ReportStyle style = {}) const;

 private:
  std::array<Tally, kSuspectKindCount> tallies_{};
  std::int64_t firstRecordLine_ = 0;  // 0: no record yet
  std::int64_t headerLikeLine_ = 0;   // the first header-like record; 0: none yet
  bool decimalCommaSeen_ = false;     // a field without a number has a decimal comma
};

}  // namespace tanjova
