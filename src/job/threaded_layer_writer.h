#pragma once
// A point layer written on a thread of its own: the job converts the next records while
// the file takes the last ones. The records are copied into batches, handed over in
// order, and written by the wrapped writer on that thread alone; the wrapped writer is
// opened, completed and closed on the calling thread, never while the thread writes.

#include <memory>

#include "formats/point_layer.h"

namespace tanjova {

// `inner` wrapped so that AddColumn and Write hand their records to a writing thread. A
// failure on that thread (the wrapped writer's, or memory) is returned by the next call
// (Write, AddColumn or Commit) with error() saying why; without a thread (none could be
// started) the records are written on the calling thread as they come.
std::unique_ptr<PointLayerWriter> NewThreadedLayerWriter(std::unique_ptr<PointLayerWriter> inner);

}  // namespace tanjova
