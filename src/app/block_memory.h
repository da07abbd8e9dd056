#pragma once
// Where the blocks of a BlockArray come from: a block of kHugeBlockBytes is mapped on
// its own, aligned to that size and offered huge pages (Linux), so that filling it
// takes one page fault rather than 512; a smaller block comes from the heap.

#include <cstddef>

namespace tanjova {

inline constexpr std::size_t kHugeBlockBytes = std::size_t{2} << 20;  // one huge page
inline constexpr std::size_t kSmallPageBytes = 4096;

// `bytes` of memory, uninitialised; throws std::bad_alloc.
void* AllocateBlock(std::size_t bytes);
// Gives the pages of a block past its first `usedBytes` back to the system (a mapped
// block's; they read as zeros if touched again).
void ReleaseUnused(void* block, std::size_t bytes, std::size_t usedBytes) noexcept;
// Gives back what AllocateBlock(bytes) returned.
void FreeBlock(void* block, std::size_t bytes) noexcept;

}  // namespace tanjova
