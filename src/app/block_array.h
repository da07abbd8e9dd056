#pragma once
// A growable array of plain values for millions of records: it grows in blocks of one
// huge page (kHugeBlockBytes), so growing never copies what it holds, and filling it
// takes one page fault a block. A small array stays in one heap block that doubles
// (up to kLastHeapBytes); past that it moves, once, into its first huge block.
// Element i lies in block i / kBlockElements at i % kBlockElements.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/block_memory.h"

namespace tanjova {

template <typename T>
class BlockArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  static_assert(std::has_single_bit(sizeof(T)) && sizeof(T) <= kHugeBlockBytes);

 public:
  static constexpr std::size_t kBlockElements = kHugeBlockBytes / sizeof(T);
  static constexpr std::size_t kLastHeapBytes = std::size_t{64} << 10;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
    const_iterator() = default;
    const T& operator*() const { return (*array_)[index_]; }
    const T* operator->() const { return &(*array_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }

   private:
    friend class BlockArray;
    const_iterator(const BlockArray* array, std::size_t index) : array_(array), index_(index) {}
    const BlockArray* array_ = nullptr;
    std::size_t index_ = 0;
  };

  BlockArray() = default;
  BlockArray(std::size_t count, const T& value) {
    for (std::size_t i = 0; i < count; ++i) push_back(value);
  }
  BlockArray(std::initializer_list<T> values) {
    for (const T& value : values) push_back(value);
  }
  BlockArray(const BlockArray& other) {
    for (const T& value : other) push_back(value);
  }
  BlockArray(BlockArray&& other) noexcept { Swap(other); }
  BlockArray& operator=(BlockArray other) noexcept {
    Swap(other);
    return *this;
  }
  ~BlockArray() { clear(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T& operator[](std::size_t i) const { return blocks_[i / kBlockElements][i % kBlockElements]; }
  T& operator[](std::size_t i) { return blocks_[i / kBlockElements][i % kBlockElements]; }
  const T& at(std::size_t i) const {
    if (i >= size_) throw std::out_of_range("BlockArray::at");
    return (*this)[i];
  }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

  void push_back(const T& value) {
    if (next_ == blockEnd_) Grow();
    *next_++ = value;
    ++size_;
  }

  // Once filled: gives the unused room of the last block back to the system (up to a
  // huge page of it, which the system may have backed whole).
  void ReleaseUnused() noexcept {
    if (blocks_.empty()) return;
    const std::size_t last = blocks_.size() - 1;
    ::tanjova::ReleaseUnused(blocks_[last], BlockBytes(last),
                             static_cast<std::size_t>(next_ - blocks_[last]) * sizeof(T));
  }

  void clear() noexcept {
    for (std::size_t b = 0; b < blocks_.size(); ++b) FreeBlock(blocks_[b], BlockBytes(b));
    blocks_.clear();
    size_ = 0;
    firstCapacity_ = 0;
    next_ = blockEnd_ = nullptr;
  }

 private:
  void Swap(BlockArray& other) noexcept {
    std::swap(blocks_, other.blocks_);
    std::swap(size_, other.size_);
    std::swap(firstCapacity_, other.firstCapacity_);
    std::swap(next_, other.next_);
    std::swap(blockEnd_, other.blockEnd_);
  }
  std::size_t BlockBytes(std::size_t b) const {
    return (b == 0 ? firstCapacity_ : kBlockElements) * sizeof(T);
  }

  void Grow() {
    if (blocks_.empty() || firstCapacity_ < kBlockElements) {
      // The first block doubles on the heap, then becomes a whole huge block.
      std::size_t capacity = std::max<std::size_t>(firstCapacity_ * 2, 4096 / sizeof(T));
      if (capacity * sizeof(T) > kLastHeapBytes) capacity = kBlockElements;
      T* const block = static_cast<T*>(AllocateBlock(capacity * sizeof(T)));
      if (blocks_.empty()) {
        try {
          blocks_.push_back(block);
        } catch (...) {
          FreeBlock(block, capacity * sizeof(T));
          throw;
        }
      } else {
        std::memcpy(block, blocks_[0], size_ * sizeof(T));
        FreeBlock(blocks_[0], firstCapacity_ * sizeof(T));
        blocks_[0] = block;
      }
      firstCapacity_ = capacity;
      next_ = block + size_;
      blockEnd_ = block + capacity;
      return;
    }
    blocks_.reserve(blocks_.size() + 1);  // so that the push below cannot throw
    T* const block = static_cast<T*>(AllocateBlock(kHugeBlockBytes));
    blocks_.push_back(block);
    next_ = block;
    blockEnd_ = block + kBlockElements;
  }

  std::vector<T*> blocks_;
  std::size_t size_ = 0;
  std::size_t firstCapacity_ = 0;  // elements of block 0
  T* next_ = nullptr;              // where the next element goes, in the last block
  T* blockEnd_ = nullptr;          // the end of the last block
};

}  // namespace tanjova
