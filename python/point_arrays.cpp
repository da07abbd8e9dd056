/*
 * Implements the strided float64 view and the split of points among threads. The constructor works
 * out the element count and whether the strides match a C-contiguous layout. Indexing then either
 * reads the i-th double directly or walks OffsetOf. ThreadsFor caps the thread count by point
 * count, and ForEachRange runs the work over consecutive ranges.
 */
#include "point_arrays.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace tanjova {

StridedDoubles::StridedDoubles(const void* data, std::vector<std::ptrdiff_t> shape,
                               std::vector<std::ptrdiff_t> stridesBytes)
    : data_(static_cast<const char*>(data)),
      shape_(std::move(shape)),
      strides_(std::move(stridesBytes)),
      size_(1),
      contiguous_(true) {
  // Dimensions are walked from last to first, with the expected step starting at 8 bytes. Shape
  // (2,3) with strides (24,8) is contiguous; strides (8,16) fail at the last dimension. A zero in
  // the shape gives size 0.
  std::ptrdiff_t step = sizeof(double);
  for (std::size_t d = shape_.size(); d-- > 0;) {
    size_ *= shape_[d];
    // A dimension of one element has no step to follow.
    if (shape_[d] > 1 && strides_[d] != step) contiguous_ = false;
    step *= shape_[d];
  }
}

std::ptrdiff_t StridedDoubles::OffsetOf(std::ptrdiff_t i) const {
  std::ptrdiff_t offset = 0;
  for (std::size_t d = shape_.size(); d-- > 0;) {
    // Shape (2,3) with i = 4: the last dimension gives 4 % 3 = 1 and i becomes 1, then 1 % 2 = 1,
    // so the offset is strides[0] + strides[1].
    offset += (i % shape_[d]) * strides_[d];
    i /= shape_[d];
  }
  return offset;
}

int ThreadsFor(std::ptrdiff_t count, int threads) {
  if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // For example, 120000 points allow at most 2 threads, and anything under 100000 allows 1.
  const std::ptrdiff_t most = std::max<std::ptrdiff_t>(1, count / kPointsPerThreadAtLeast);
  return static_cast<int>(std::min<std::ptrdiff_t>(threads, most));
}

void ForEachRange(std::ptrdiff_t count, int threads,
                  const std::function<void(std::ptrdiff_t, std::ptrdiff_t)>& work) {
  threads = std::max(1, threads);
  // per is the ceiling of count / threads. Count 10 with 3 threads gives the caller [0,4), then
  // [4,8) and [8,10). Count 9 with 4 threads stops at t = 3, whose range is empty.
  const std::ptrdiff_t per = (count + threads - 1) / threads;
  std::vector<std::thread> started;
  started.reserve(static_cast<std::size_t>(threads));
  std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> leftOver;
  for (int t = 1; t < threads; ++t) {
    const std::ptrdiff_t begin = std::min(count, per * t);
    const std::ptrdiff_t end = std::min(count, begin + per);
    if (begin == end) break;
    try {
      started.emplace_back(work, begin, end);
    } catch (const std::system_error&) {
      leftOver.emplace_back(begin, end);
    }
  }
  work(0, std::min(count, per));
  for (const auto& [begin, end] : leftOver) work(begin, end);
  // Every thread is joined before returning, so the references captured by `work` remain valid
  // throughout.
  for (std::thread& thread : started) thread.join();
}

}  // namespace tanjova
