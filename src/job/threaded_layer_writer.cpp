#include "job/threaded_layer_writer.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace tanjova {

namespace {

// Records handed over at a time, and batches in hand at once (being filled, waiting,
// being written): the memory held stays the same whatever the number of records.
constexpr std::size_t kRecordsPerBatch = 4096;
constexpr std::size_t kBatches = 3;

// Records as the writing thread takes them: their cells' texts one after another in
// `text`, the columns added before a record, and the records' cells and points.
struct Batch {
  struct Cell {
    std::size_t offset = 0, size = 0;  // of its text in `text`
    double number = 0.0;
    bool hasNumber = false;
  };
  struct Record {
    std::size_t firstCell = 0, cells = 0;
    bool placed = false;
    LayerPoint point;
    std::size_t firstColumn = 0, columns = 0;  // added before it, in `columns`
  };
  std::string text;
  std::vector<Cell> cells;
  std::vector<LayerColumn> columns;
  std::vector<Record> records;
  std::size_t pendingColumns = 0;  // added since the last record

  void Clear() {
    text.clear();
    cells.clear();
    columns.clear();
    records.clear();
    pendingColumns = 0;
  }
};

class ThreadedLayerWriter final : public PointLayerWriter {
 public:
  explicit ThreadedLayerWriter(std::unique_ptr<PointLayerWriter> inner)
      : inner_(std::move(inner)), batches_(kBatches) {}

  ~ThreadedLayerWriter() override { Abort(); }

  bool Open(const std::string& path, const std::string& layerName, const LayerSystem& system,
            const std::vector<LayerColumn>& columns, bool threeD) override {
    if (!inner_->Open(path, layerName, system, columns, threeD)) return false;
    for (Batch& batch : batches_) free_.push_back(&batch);
    filling_ = TakeFree();
    try {
      thread_ = std::thread([this] { WriteBatches(); });
    } catch (const std::system_error&) {
      // No thread: the records are written as they come.
    }
    return true;
  }

  bool AddColumn(const LayerColumn& column) override {
    if (!thread_.joinable()) return Direct() && inner_->AddColumn(column);
    if (Failed()) return false;
    filling_->columns.push_back(column);
    ++filling_->pendingColumns;
    return true;
  }

  bool Write(const std::vector<LayerField>& fields, const LayerPoint* point) override {
    if (!thread_.joinable()) return Direct() && inner_->Write(fields, point);
    Batch& batch = *filling_;
    Batch::Record record;
    record.firstCell = batch.cells.size();
    record.cells = fields.size();
    record.placed = point != nullptr;
    if (point != nullptr) record.point = *point;
    record.columns = batch.pendingColumns;
    record.firstColumn = batch.columns.size() - batch.pendingColumns;
    batch.pendingColumns = 0;
    for (const LayerField& field : fields) {
      batch.cells.push_back({batch.text.size(), field.text.size(), field.number, field.hasNumber});
      batch.text.append(field.text);
    }
    batch.records.push_back(record);
    if (batch.records.size() < kRecordsPerBatch) return true;
    return HandOver();
  }

  bool Commit() override {
    if (thread_.joinable()) {
      // Columns added after the last record still go in.
      if (filling_->pendingColumns > 0) filling_->records.push_back(ColumnsOnly(*filling_));
      if (!HandOver()) return false;
      Finish(false);
      if (!error_.empty()) return false;
    }
    return Direct() && inner_->Commit();
  }

  void Abort() override {
    Finish(true);
    inner_->Abort();
  }

  const std::string& error() const override { return error_.empty() ? inner_->error() : error_; }

 private:
  // A record that only adds the batch's pending columns.
  static Batch::Record ColumnsOnly(Batch& batch) {
    Batch::Record record;
    record.firstCell = batch.cells.size();
    record.columns = batch.pendingColumns;
    record.firstColumn = batch.columns.size() - batch.pendingColumns;
    record.cells = static_cast<std::size_t>(-1);  // no record to write
    batch.pendingColumns = 0;
    return record;
  }

  // Whether the calling thread may write itself: no failure from the thread.
  bool Direct() const { return error_.empty(); }

  // Whether the thread has failed; its error then becomes the calling thread's.
  bool Failed() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (failed_) error_ = threadError_;
    return failed_;
  }

  Batch* TakeFree() {
    Batch* batch = free_.front();
    free_.pop_front();
    batch->Clear();
    return batch;
  }

  // Hands the batch being filled to the thread and takes a free one; false once the
  // thread has failed.
  bool HandOver() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (failed_) {
      error_ = threadError_;
      return false;
    }
    full_.push_back(filling_);
    changed_.notify_all();
    changed_.wait(lock, [this] { return !free_.empty() || failed_; });
    if (failed_) {
      error_ = threadError_;
      return false;
    }
    filling_ = TakeFree();
    return true;
  }

  // Ends the thread: after what it was handed (false) or at once (true), and waits for it.
  void Finish(bool discard) {
    if (!thread_.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ending_ = true;
      discarding_ = discard;
      changed_.notify_all();
    }
    thread_.join();
    if (failed_ && error_.empty()) error_ = threadError_;
  }

  void WriteBatches() {
    std::vector<LayerField> fields;
    for (;;) {
      Batch* batch = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return !full_.empty() || ending_; });
        if (full_.empty() || discarding_) return;
        batch = full_.front();
        full_.pop_front();
      }
      std::string failure;
      try {
        failure = WriteBatch(*batch, fields);
      } catch (const std::bad_alloc&) {
        failure = "out of memory";
      }
      std::lock_guard<std::mutex> lock(mutex_);
      free_.push_back(batch);
      if (!failure.empty()) {
        failed_ = true;
        threadError_ = failure;
      }
      changed_.notify_all();
      if (failed_) return;
    }
  }

  // Writes a batch's records; empty, else why it failed.
  std::string WriteBatch(const Batch& batch, std::vector<LayerField>& fields) {
    for (const Batch::Record& record : batch.records) {
      for (std::size_t i = 0; i < record.columns; ++i) {
        if (!inner_->AddColumn(batch.columns[record.firstColumn + i])) return inner_->error();
      }
      if (record.cells == static_cast<std::size_t>(-1)) continue;
      fields.clear();
      for (std::size_t i = 0; i < record.cells; ++i) {
        const Batch::Cell& cell = batch.cells[record.firstCell + i];
        fields.push_back({std::string_view(batch.text).substr(cell.offset, cell.size), cell.number,
                          cell.hasNumber});
      }
      if (!inner_->Write(fields, record.placed ? &record.point : nullptr)) return inner_->error();
    }
    return {};
  }

  const std::unique_ptr<PointLayerWriter> inner_;
  std::vector<Batch> batches_;
  Batch* filling_ = nullptr;  // the calling thread's
  std::string error_;         // the calling thread's copy of a failure

  std::mutex mutex_;  // guards what follows
  std::condition_variable changed_;
  std::deque<Batch*> free_, full_;
  bool ending_ = false, discarding_ = false, failed_ = false;
  std::string threadError_;

  std::thread thread_;
};

}  // namespace

std::unique_ptr<PointLayerWriter> NewThreadedLayerWriter(std::unique_ptr<PointLayerWriter> inner) {
  return std::make_unique<ThreadedLayerWriter>(std::move(inner));
}

}  // namespace tanjova
