#include "job/chunked_conversion.h"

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

namespace {

// Output lines are longer than input lines (more decimals, CR LF); room reserved up front.
constexpr std::size_t kOutputRoomFactor = 2;

struct Chunk {
  std::string input;
  std::string output;
  JobReport report;            // line numbers counted from the chunk's first line
  std::int64_t firstLine = 0;  // of the input, counted from 1
  bool converted = false;
  std::exception_ptr failure;
};

void Convert(RecordConverter& converter, Chunk& chunk) {
  chunk.output.clear();
  chunk.report = JobReport();
  converter.AppendOutputOfLines(chunk.input, chunk.report, chunk.output);
}

class ChunkPipeline {
 public:
  ChunkPipeline(const JobSettings& settings, const Route& route, TextEncoding textEncoding)
      : settings_(settings), route_(route), textEncoding_(textEncoding) {}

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
    RecordConverter converter(settings_, &route_, textEncoding_);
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
        Convert(converter, *chunk);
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
  const Route& route_;
  const TextEncoding textEncoding_;
  std::mutex mutex_;
  std::condition_variable workAvailable_;
  std::condition_variable chunkConverted_;
  std::deque<Chunk*> pending_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace

ChunkedOutcome ConvertInChunks(LineReader& reader, OutputFile& output, const JobSettings& settings,
                               const Route& route, TextEncoding textEncoding, int workers,
                               std::size_t chunkBytes, std::string_view& pendingSeparator,
                               JobReport& report, std::int64_t& lineInWork) {
  lineInWork = reader.linesRead() + 1;
  // The chunks outlive the pipeline, whose workers may still hold one when it stops.
  std::vector<Chunk> chunks(static_cast<std::size_t>(std::max(workers, 1)) + 2);
  std::vector<Chunk*> free;
  for (Chunk& chunk : chunks) {
    chunk.input.reserve(chunkBytes);
    chunk.output.reserve(chunkBytes * kOutputRoomFactor);
    free.push_back(&chunk);
  }
  ChunkPipeline pipeline(settings, route, textEncoding);
  const bool threaded = pipeline.StartWorkers(workers) > 0;
  RecordConverter converter(settings, &route, textEncoding);  // without threads

  std::deque<Chunk*> inOrder;  // submitted, oldest first
  bool inputEnded = false;
  for (;;) {
    while (!inputEnded && !free.empty()) {
      Chunk* chunk = free.back();
      chunk->firstLine = reader.linesRead() + 1;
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
        Convert(converter, *chunk);
      }
    }
    if (inOrder.empty()) return ChunkedOutcome::kConverted;
    Chunk* oldest = inOrder.front();
    lineInWork = oldest->firstLine;
    if (threaded) pipeline.AwaitConverted(oldest);
    std::string_view text = oldest->output;
    if (!pendingSeparator.empty() && !text.empty()) {
      text.remove_prefix(pendingSeparator.size());
      pendingSeparator = {};
    }
    if (!output.Write(text)) return ChunkedOutcome::kWriteFailed;
    report.Append(oldest->report, oldest->firstLine - 1);
    inOrder.pop_front();
    free.push_back(oldest);
  }
}
