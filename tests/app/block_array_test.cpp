// The record index's and the map's array: every element where it was put, across the
// first block's growth on the heap, its move into a huge block and the blocks after.

#include "app/block_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace tanjova;

namespace {

using Offsets = BlockArray<std::uint64_t>;

std::uint64_t ValueAt(std::size_t i) { return i * 2654435761u + 7; }

void ExpectHolds(const Offsets& array, std::size_t count, const std::string& what) {
  ASSERT_EQ(array.size(), count) << what;
  EXPECT_EQ(array.empty(), count == 0) << what;
  std::size_t i = 0;
  for (const std::uint64_t value : array) {
    if (value != ValueAt(i)) {
      ADD_FAILURE() << what << ": element " << i << " by iteration";
      return;
    }
    ++i;
  }
  EXPECT_EQ(i, count) << what;
  for (i = 0; i < count; ++i) {
    if (array[i] != ValueAt(i)) {
      ADD_FAILURE() << what << ": element " << i << " by index";
      return;
    }
  }
}

TEST(BlockArray, HoldsEveryElementAcrossItsBlocks) {
  constexpr std::size_t kBlock = Offsets::kBlockElements;
  constexpr std::size_t kLastOnHeap = Offsets::kLastHeapBytes / sizeof(std::uint64_t);
  for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{512},
                                  std::size_t{513}, kLastOnHeap, kLastOnHeap + 1, kBlock,
                                  kBlock + 1, 2 * kBlock + 5}) {
    const std::string what = std::to_string(count) + " elements";
    Offsets array;
    for (std::size_t i = 0; i < count; ++i) array.push_back(ValueAt(i));
    ExpectHolds(array, count, what);
    const Offsets copy = array;
    ExpectHolds(copy, count, what + ", copied");
    Offsets moved = std::move(array);
    ExpectHolds(moved, count, what + ", moved");
    moved.ReleaseUnused();  // the room past the end, not what it holds
    ExpectHolds(moved, count, what + ", its room released");
    moved.push_back(ValueAt(count));
    ExpectHolds(moved, count + 1, what + ", moved, one more");
    EXPECT_TRUE(array.empty()) << what;
    array.push_back(ValueAt(0));  // a moved-from array is usable again
    ExpectHolds(array, 1, what + ", the emptied one refilled");
    moved.clear();
    ExpectHolds(moved, 0, what + ", cleared");
  }
  EXPECT_THROW(Offsets(3, 0).at(3), std::out_of_range);
}

}  // namespace
