#include "job/chunked_conversion.h"

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "job/record_converter.h"

namespace tanjova {

namespace {

// Workers of a chunked job by default, at most: beyond this many the calling thread's
// reading and writing sets the pace, and every worker holds chunks in memory.
constexpr int kMostDefaultWorkers = 8;

// The processors this process may run on (taskset, cgroups), else all of them.
int UsableProcessors() {
#ifdef __linux__
  cpu_set_t allowed;
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) return CPU_COUNT(&allowed);
#endif
  return static_cast<int>(std::thread::hardware_concurrency());
}

// Output lines are longer than input lines (more decimals, CR LF); room reserved up front.
constexpr std::size_t kOutputRoomFactor = 2;

struct Chunk {
  std::string input;
  std::string output;
  JobReport report;               // line numbers counted from the chunk's first line
  std::int64_t firstLine = 0;     // of the input, counted from 1
  std::uint64_t inputOffset = 0;  // of the chunk's first byte in the input
  // For a view that takes them: the records' places, their offsets counted from the
  // chunk's input and output. Held until the chunk is written.
  std::vector<RecordPlace> places;
  bool converted = false;
  std::exception_ptr failure;
};

void Convert(RecordConverter& converter, Chunk& chunk, bool collectPlaces) {
  chunk.output.clear();
  chunk.places.clear();
  chunk.report = JobReport();
  converter.AppendOutputOfLines(chunk.input, chunk.report, chunk.output,
                                collectPlaces ? &chunk.places : nullptr);
}

class ChunkPipeline {
 public:
  ChunkPipeline(const JobSettings& settings, const PointConversion& conversion,
                TextEncoding textEncoding, std::optional<std::string_view> inputHeader,
                bool collectPlaces)
      : settings_(settings),
        conversion_(conversion),
        textEncoding_(textEncoding),
        inputHeader_(inputHeader),
        collectPlaces_(collectPlaces) {}

  ~ChunkPipeline() { StopWorkers(); }

  // Starts up to `count` workers; returns how many started.
  int StartWorkers(int count) {
    for (int i = 0; i < count; ++i) {
      try {
        workers_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        break;
      }
    }
    return static_cast<int>(workers_.size());
  }

  // Hands a chunk to the workers.
  void Submit(Chunk* chunk) {
    chunk->converted = false;
    chunk->failure = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      pending_.push_back(chunk);
    }
    workAvailable_.notify_one();
  }

  // Waits until a submitted chunk is converted; rethrows what its conversion threw.
  void AwaitConverted(Chunk* chunk) {
    std::unique_lock<std::mutex> lock(mutex_);
    chunkConverted_.wait(lock, [chunk] { return chunk->converted; });
    if (chunk->failure) std::rethrow_exception(chunk->failure);
  }

  void StopWorkers() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      pending_.clear();
    }
    workAvailable_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
  }

 private:
  void Work() {
    RecordConverter converter(settings_, &conversion_, textEncoding_, inputHeader_);
    for (;;) {
      Chunk* chunk = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        workAvailable_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (pending_.empty()) return;
        chunk = pending_.front();
        pending_.pop_front();
      }
      std::exception_ptr failure;
      try {
        Convert(converter, *chunk, collectPlaces_);
      } catch (...) {
        failure = std::current_exception();
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        chunk->failure = failure;
        chunk->converted = true;
      }
      chunkConverted_.notify_one();
    }
  }

  const JobSettings& settings_;
  const PointConversion& conversion_;
  const TextEncoding textEncoding_;
  const std::optional<std::string_view> inputHeader_;
  const bool collectPlaces_;
  std::mutex mutex_;
  std::condition_variable workAvailable_;
  std::condition_variable chunkConverted_;
  std::deque<Chunk*> pending_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace

int ChunkWorkers(const JobThreading& threading, long long inputBytes) {
  if (inputBytes < 0 || static_cast<unsigned long long>(inputBytes) < threading.minimumInputBytes) {
    return 0;
  }
  if (threading.workers > 0) return threading.workers;
  const int processors = UsableProcessors();
  return processors > 1 ? std::min(processors, kMostDefaultWorkers) : 0;
}

ChunkedOutcome ConvertInChunks(LineReader& reader, OutputFile& output, const JobSettings& settings,
                               const PointConversion& conversion, TextEncoding textEncoding,
                               int workers, std::size_t chunkBytes, PointDocument& document,
                               JobReport& report, std::int64_t& lineInWork,
                               std::optional<std::string_view> inputHeader, JobView* listing,
                               std::uint64_t outputOffset) {
  lineInWork = reader.linesRead() + 1;
  const bool collectPlaces = listing != nullptr;
  const std::uint64_t inputBytes =
      static_cast<std::uint64_t>(std::max(reader.RegularFileSize(), 0LL));
  std::int64_t row = 0;          // the next listed record's
  std::uint64_t reportedAt = 0;  // the input offset last shown as read
  bool cancelled = false;
  // The chunks outlive the pipeline, whose workers may still hold one when it stops.
  std::vector<Chunk> chunks(static_cast<std::size_t>(std::max(workers, 1)) + 2);
  std::vector<Chunk*> free;
  for (Chunk& chunk : chunks) {
    chunk.input.reserve(chunkBytes);
    chunk.output.reserve(chunkBytes * kOutputRoomFactor);
    free.push_back(&chunk);
  }
  ChunkPipeline pipeline(settings, conversion, textEncoding, inputHeader, collectPlaces);
  const bool threaded = pipeline.StartWorkers(workers) > 0;
  RecordConverter converter(settings, &conversion, textEncoding, inputHeader);  // without threads

  std::deque<Chunk*> inOrder;  // submitted, oldest first
  bool inputEnded = false;
  for (;;) {
    while (!inputEnded && !free.empty()) {
      Chunk* chunk = free.back();
      chunk->firstLine = reader.linesRead() + 1;
      chunk->inputOffset = reader.Offset();
      if (!reader.ReadLines(chunk->input, chunkBytes)) {
        if (reader.error() != 0) return ChunkedOutcome::kReadFailed;
        inputEnded = true;
        break;
      }
      free.pop_back();
      inOrder.push_back(chunk);
      if (threaded) {
        pipeline.Submit(chunk);
      } else {
        Convert(converter, *chunk, collectPlaces);
      }
    }
    if (inOrder.empty()) break;
    Chunk* oldest = inOrder.front();
    lineInWork = oldest->firstLine;
    if (threaded) pipeline.AwaitConverted(oldest);
    const std::string_view records = document.Records(oldest->output);
    if (!output.Write(records)) return ChunkedOutcome::kWriteFailed;
    report.Append(oldest->report, oldest->firstLine - 1);
    if (listing != nullptr) {
      // The document may have taken the separator off the front of the chunk's output
      // (before its first Feature): the record it stood before starts where the chunk's
      // output does, as on one thread, and every later one that much sooner.
      const std::size_t dropped = oldest->output.size() - records.size();
      for (RecordPlace& place : oldest->places) {
        place.inputOffset += oldest->inputOffset;
        place.outputOffset =
            outputOffset + (place.outputOffset < dropped ? 0 : place.outputOffset - dropped);
        listing->AddRecordPlace(row++, place);
      }
      outputOffset += records.size();
      reportedAt = oldest->inputOffset + oldest->input.size();
      listing->ShowProgress({reportedAt, inputBytes, row});
    }
    inOrder.pop_front();
    free.push_back(oldest);
    if (listing != nullptr && listing->CancelRequested()) {
      cancelled = true;
      break;
    }
  }
  // Once at the end, as on one thread, also when no chunk was read.
  if (listing != nullptr) {
    const std::uint64_t read = cancelled ? reportedAt : reader.Offset();
    listing->ShowProgress({read, inputBytes, row});
  }
  return cancelled ? ChunkedOutcome::kCancelled : ChunkedOutcome::kConverted;
}

}  // namespace tanjova
