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
  kNoNumber,          // X or Y holds no decimal number (read as 0)
  kOutsideZone,       // outside the zone's area of use, widened
  kOutsidePeninsula,  // outside Peninsular Malaysia
  kNoResult,          // a converted coordinate is not finite (written empty)
  kPassedOver,        // a line of fewer than four fields (no output line)
};
inline constexpr int kSuspectKindCount = 5;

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
  // number in X or Y (lines 1, 7, 9)"); `zoneName` names the zone in its sentence.
  std::vector<std::string> Messages(std::string_view zoneName) const;

 private:
  std::array<Tally, kSuspectKindCount> tallies_{};
  std::int64_t firstRecordLine_ = 0;  // 0: no record yet
};

}  // namespace tanjova
