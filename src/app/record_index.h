#pragma once
// Where each listed record's lines lie: the byte offset of its line in the input
// and, after a conversion, of its line in the output. The list reads its rows back
// from the files through these instead of keeping their text. Held in blocks
// (BlockArray), so growing it never copies what it holds: 16 bytes a record. It also
// marks the records the job's report counts.

#include <cstddef>
#include <cstdint>

#include "app/block_array.h"

namespace tanjova {

class RecordIndex {
 public:
  // `suspect`: the job's report counts the record (kept in the output offset's top
  // bit, which no file reaches).
  void Add(std::uint64_t inputOffset, std::uint64_t outputOffset, bool suspect = false) {
    input_.push_back(inputOffset);
    output_.push_back(outputOffset | (suspect ? kSuspectBit : 0));
    if (suspect) ++suspects_;
  }
  // Once complete: the room kept for more records goes back to the system.
  void ReleaseUnused() noexcept {
    input_.ReleaseUnused();
    output_.ReleaseUnused();
  }
  std::size_t Size() const { return input_.size(); }
  std::uint64_t InputOffset(std::size_t record) const { return input_[record]; }
  std::uint64_t OutputOffset(std::size_t record) const { return output_[record] & ~kSuspectBit; }
  bool Suspect(std::size_t record) const { return (output_[record] & kSuspectBit) != 0; }
  std::size_t SuspectCount() const { return suspects_; }

 private:
  static constexpr std::uint64_t kSuspectBit = std::uint64_t{1} << 63;
  BlockArray<std::uint64_t> input_;
  BlockArray<std::uint64_t> output_;
  std::size_t suspects_ = 0;
};

}  // namespace tanjova
