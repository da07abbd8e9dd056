#include "app/conversion_run.h"

#include "job/convert_job.h"

namespace tanjova {

namespace {

// A large input is converted in chunks on every processor, as on the command line, but
// in smaller chunks: each holds its records' places (72 bytes a record) beside its
// output until it is written, and the progress moves on after every chunk.
constexpr JobThreading kThreading{.chunkBytes = std::size_t{128} << 10};

}  // namespace

ConversionRun::ConversionRun(std::function<void(bool ended)> notify) : notify_(std::move(notify)) {}

ConversionRun::~ConversionRun() {
  Cancel();
  Finish();
}

void ConversionRun::Start(JobSettings settings, std::string outputPath) {
  if (thread_.joinable()) return;
  settings_ = std::move(settings);
  outputPath_ = std::move(outputPath);
  thread_ = std::thread([this] { Run(); });
}

void ConversionRun::Run() {
  const auto start = std::chrono::steady_clock::now();
  lastNotified_ = start - kNotifyInterval;  // the first progress is shown at once
  outcome_.converted = outputPath_.empty()
                           ? RunConvertJob(settings_, *this, kThreading)
                           : RunConvertJobTo(settings_, *this, outputPath_, kThreading);
  index_.ReleaseUnused();
  points_.ReleaseUnused();
  outcome_.cancelled = !outcome_.converted && outcome_.failure == kCancelledMessage;
  outcome_.records = records_.load();
  outcome_.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  notify_(true);
}

void ConversionRun::Finish() {
  if (thread_.joinable()) thread_.join();
}

double ConversionRun::InputShare() const {
  const std::uint64_t bytes = bytes_.load();
  return bytes == 0 ? 0.0 : static_cast<double>(bytesRead_.load()) / static_cast<double>(bytes);
}

void ConversionRun::AddRecordPlace(std::int64_t, const RecordPlace& place) {
  index_.Add(place.inputOffset, place.outputOffset, place.suspect);
  points_.push_back({static_cast<float>(place.lonDeg), static_cast<float>(place.latDeg)});
}

void ConversionRun::ShowProgress(const JobProgress& progress) {
  bytes_.store(progress.inputBytes);
  bytesRead_.store(progress.inputBytesRead);
  records_.store(progress.records);
  const auto now = std::chrono::steady_clock::now();
  if (now - lastNotified_ < kNotifyInterval) return;
  lastNotified_ = now;
  notify_(false);
}

void ConversionRun::ShowReport(const JobReport& report) {
  outcome_.warnings = report.Messages(ZoneName(settings_.zone), ReportStyleOf(settings_));
}

}  // namespace tanjova
