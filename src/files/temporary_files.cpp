#include "files/temporary_files.h"

#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace tanjova {

namespace {

// Temporary files open at one time: one per job, and a window runs one job at a time.
constexpr int kSlots = 8;

enum SlotState : int { kFree, kFilling, kNoted };

// A slot is claimed (kFree to kFilling), filled, then published as kNoted; a signal
// handler reads only published slots. Plain atomics keep it async-signal-safe.
struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX];
};

// The one process-wide table: a signal handler has no other way to find the files.
Slot g_slots[kSlots];

}  // namespace

bool NoteTemporaryFile(const std::string& path) {
  if (path.size() >= PATH_MAX) return false;
  for (Slot& slot : g_slots) {
    int expected = kFree;
    if (!slot.state.compare_exchange_strong(expected, kFilling)) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.state.store(kNoted);
    return true;
  }
  return false;
}

void ForgetTemporaryFile(const std::string& path) {
  for (Slot& slot : g_slots) {
    if (slot.state.load() == kNoted && path == slot.path) {
      slot.state.store(kFree);
      return;
    }
  }
}

void RemoveTemporaryFiles() {
  for (Slot& slot : g_slots) {
    if (slot.state.load() == kNoted) ::unlink(slot.path);
  }
}

}  // namespace tanjova
