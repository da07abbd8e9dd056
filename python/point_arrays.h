#pragma once
// Arrays of points as the module receives them from Python: float64 buffers of any
// shape and strides, read in place (never copied), and the loop that shares their
// points among threads.

#include <cstddef>
#include <functional>
#include <vector>

namespace tanjova {

// A read-only view of a float64 buffer: its first element, and per dimension the
// number of elements and the step between them in bytes. The i-th point is counted in
// C order (the last dimension the fastest), whatever the strides.
class StridedDoubles {
 public:
  StridedDoubles(const void* data, std::vector<std::ptrdiff_t> shape,
                 std::vector<std::ptrdiff_t> stridesBytes);

  std::ptrdiff_t size() const { return size_; }
  double operator[](std::ptrdiff_t i) const {
    if (contiguous_) return reinterpret_cast<const double*>(data_)[i];
    return *reinterpret_cast<const double*>(data_ + OffsetOf(i));
  }

 private:
  std::ptrdiff_t OffsetOf(std::ptrdiff_t i) const;

  const char* data_;
  std::vector<std::ptrdiff_t> shape_, strides_;
  std::ptrdiff_t size_;
  bool contiguous_;  // C-contiguous: the i-th element is the i-th double
};

// Points a loop hands to the calling thread alone; larger counts are shared.
inline constexpr std::ptrdiff_t kPointsPerThreadAtLeast = 50'000;

// The threads for `count` points: `threads` when positive, else one per usable processor;
// never more than one per kPointsPerThreadAtLeast points, and at least one.
int ThreadsFor(std::ptrdiff_t count, int threads);

// Calls work(begin, end) over [0, count) in `threads` consecutive ranges, one per thread,
// the calling thread taking the first. Where a thread cannot be started, the calling
// thread does its range. `work` must not throw.
void ForEachRange(std::ptrdiff_t count, int threads,
                  const std::function<void(std::ptrdiff_t, std::ptrdiff_t)>& work);

}  // namespace tanjova
