#pragma once
// One Convert of the window, run on a thread of its own so that the window stays
// live: it runs the conversion job with the settings as they are at Start, gathers
// where each record's lines lie, and can be asked to stop. `notify` is called from
// the run's thread with false when the progress has moved (at its first report, then
// at most every kNotifyInterval) and with true once the job has ended; the window answers by
// reading the progress, or by calling Finish and reading the outcome.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/map_view.h"
#include "app/record_index.h"
#include "job/job_settings.h"
#include "job/job_view.h"

namespace tanjova {

class ConversionRun final : private JobView {
 public:
  static constexpr std::chrono::milliseconds kNotifyInterval{50};

  struct Outcome {
    bool converted = false;
    bool cancelled = false;
    std::string outputPath;             // once converted
    std::string failure;                // why not
    std::vector<std::string> warnings;  // the job's report of suspect records
    std::int64_t records = 0;
    double seconds = 0;
  };

  explicit ConversionRun(std::function<void(bool ended)> notify);
  ~ConversionRun() override;  // cancels a run still going and waits for it
  ConversionRun(const ConversionRun&) = delete;
  ConversionRun& operator=(const ConversionRun&) = delete;

  // Starts the job on its own copy of `settings`, into `outputPath` when one is given,
  // else into the settings' own output path.
  void Start(JobSettings settings, std::string outputPath = {});
  // The settings of the run (after Start).
  const JobSettings& settings() const { return settings_; }
  // Asks the job to stop at its next progress report.
  void Cancel() { cancel_.store(true); }
  // The share of the input read, 0 to 1, and the records done; any thread.
  double InputShare() const;
  std::int64_t RecordsDone() const { return records_.load(); }
  // Waits for the job's end; then the outcome and the index are the run's.
  void Finish();
  const Outcome& outcome() const { return outcome_; }
  RecordIndex TakeIndex() { return std::move(index_); }
  // The points' geodetic positions, as the job's checks take them.
  MapPoints TakePoints() { return std::move(points_); }

 private:
  void Run();
  // JobView, called on the run's thread. The window reads the rows back from the files
  // through the places: a large input may be converted on several threads.
  bool TakesRecordPlacesOnly() const override { return true; }
  void ClearRecordRows() override {
    index_ = RecordIndex();
    points_.clear();
  }
  void AddRecordRow(std::int64_t, std::string_view, std::string_view, std::string_view,
                    std::string_view, std::optional<std::string_view>) override {}
  void AddRecordPlace(std::int64_t row, const RecordPlace& place) override;
  void ShowProgress(const JobProgress& progress) override;
  bool CancelRequested() const override { return cancel_.load(); }
  void ShowReport(const JobReport& report) override;
  void ShowOutputPath(std::string_view path) override { outcome_.outputPath = path; }
  void ShowFailure(std::string_view message) override { outcome_.failure = message; }

  std::function<void(bool ended)> notify_;
  std::thread thread_;
  std::atomic<bool> cancel_{false};
  std::atomic<std::uint64_t> bytesRead_{0};
  std::atomic<std::uint64_t> bytes_{0};
  std::atomic<std::int64_t> records_{0};
  std::chrono::steady_clock::time_point lastNotified_;
  Outcome outcome_;
  RecordIndex index_;
  MapPoints points_;
  JobSettings settings_;
  std::string outputPath_;
};

}  // namespace tanjova
