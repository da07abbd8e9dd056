#pragma once
// Where each listed record's lines lie: the byte offset of its line in the input
// and, after a conversion, of its line in the output. The list reads its rows back
// from the files through these instead of keeping their text. Held in blocks
// (std::deque), so growing it never copies what it holds: 16 bytes a record.

#include <cstddef>
#include <cstdint>
#include <deque>

class RecordIndex {
 public:
  void Add(std::uint64_t inputOffset, std::uint64_t outputOffset) {
    input_.push_back(inputOffset);
    output_.push_back(outputOffset);
  }
  std::size_t Size() const { return input_.size(); }
  std::uint64_t InputOffset(std::size_t record) const { return input_[record]; }
  std::uint64_t OutputOffset(std::size_t record) const { return output_[record]; }

 private:
  std::deque<std::uint64_t> input_;
  std::deque<std::uint64_t> output_;
};
