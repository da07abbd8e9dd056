/*
 * Hands out, trims and frees the blocks of a BlockArray; on Linux a block of at least
 * kHugeBlockBytes is a mapping of its own, anything else comes from operator new, and FreeBlock
 * chooses between the two by the same size test, so it must be given the size that was allocated.
 */
#include "app/block_memory.h"

#include <cstdint>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace tanjova {

void* AllocateBlock(std::size_t bytes) {
#ifdef __linux__
  if (bytes >= kHugeBlockBytes) {
    // Mapped with room to align it, then trimmed to the aligned block.
    const std::size_t mapped = bytes + kHugeBlockBytes;
    void* const at = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(at);
    // Rounds start up to a multiple of kHugeBlockBytes; the extra huge page mapped leaves bytes of
    // room past it, e.g. start 0x7f0000100000 gives 0x7f0000200000.
    const std::uintptr_t aligned = (start + kHugeBlockBytes - 1) & ~(kHugeBlockBytes - 1);
    if (aligned > start) ::munmap(at, aligned - start);
    const std::uintptr_t end = start + mapped, blockEnd = aligned + bytes;
    if (end > blockEnd) ::munmap(reinterpret_cast<void*>(blockEnd), end - blockEnd);
    void* const block = reinterpret_cast<void*>(aligned);
    ::madvise(block, bytes, MADV_HUGEPAGE);  // a hint: without it, ordinary pages
    return block;
  }
#endif
  return ::operator new(bytes);
}

void ReleaseUnused(void* block, std::size_t bytes, std::size_t usedBytes) noexcept {
#ifdef __linux__
  if (bytes >= kHugeBlockBytes) {
    const std::size_t page = kSmallPageBytes;
    // Keeps every 4096-byte page the used part touches: 5000 used bytes keep 8192.
    const std::size_t kept = (usedBytes + page - 1) / page * page;
    if (kept < bytes) ::madvise(static_cast<char*>(block) + kept, bytes - kept, MADV_DONTNEED);
  }
#else
  (void)block, (void)bytes, (void)usedBytes;
#endif
}

void FreeBlock(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
#ifdef __linux__
  if (bytes >= kHugeBlockBytes) {
    ::munmap(block, bytes);
    return;
  }
#endif
  ::operator delete(block);
}

}  // namespace tanjova
