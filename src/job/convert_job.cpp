#include "job/convert_job.h"

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "job/chunked_conversion.h"
#include "job/dms_reading.h"
#include "job/fields.h"
#include "job/geojson_writer.h"
#include "job/input_encoding.h"
#include "job/job_settings.h"
#include "job/kml_writer.h"
#include "job/line_reader.h"
#include "job/output_file.h"
#include "job/output_name.h"
#include "job/record_converter.h"
#include "job/record_writers.h"
#include "job/standard_input.h"
#include "job/text_format.h"
#include "routes/route.h"
#include "routes/zones.h"

namespace {

// Output is gathered in memory and written in pieces of about this size.
constexpr std::size_t kOutputFlushSize = std::size_t{1} << 20;
// Room for the record lines that follow the last flush.
constexpr std::size_t kOutputSlack = std::size_t{64} << 10;
// Workers of a chunked job by default, at most: beyond this many the calling thread's
// reading and writing sets the pace, and every worker holds chunks in memory.
constexpr int kMostDefaultWorkers = 8;

std::string FileFailure(std::string_view what, std::string_view path, int error) {
  return FormatText("Cannot %s \"%s\": %s", {what, path, std::strerror(error)});
}

// Byte-order marks of UTF-16 text, which the job refuses rather than read as bytes.
constexpr std::string_view kUtf16Marks[] = {"\xFF\xFE", "\xFE\xFF"};

// Reads the input after its header lines and hands out its comment lines and records
// with their line numbers; lines of fewer than four fields are passed over and noted
// in the report. Reuses its buffers from line to line.
class RecordSource {
 public:
  // Without a route (null) it only reads.
  RecordSource(const JobSettings& settings, const Route* route)
      : settings_(settings), route_(route) {}

  bool Open(std::string& failure) {
    if (!reader_.Open(settings_.inputPath)) {
      failure = FileFailure("open input file", name(), reader_.error());
      return false;
    }
    for (std::string_view mark : kUtf16Marks) {
      if (reader_.StartsWith(mark)) {
        failure = FormatText("\"%s\" is UTF-16 text; save it as UTF-8 or ANSI text", {name()});
        return false;
      }
    }
    // A UTF-8 byte-order mark belongs to no line: the first line reads without it.
    byteOrderMark_ = reader_.SkipPrefix(kUtf8ByteOrderMark);
    // The text's encoding matters to the output's text only.
    const bool textWritten = settings_.outputFormat != OutputFormat::kCsv ||
                             (settings_.dmsOutput && route_ != nullptr && !route_->TargetIsGrid());
    if (textWritten)
      textEncoding_ = DecideInputEncoding(settings_.encoding, byteOrderMark_, reader_);
    if (reader_.error() != 0) return ReadToEnd(failure);
    converter_.emplace(settings_, route_, textEncoding_);
    std::string_view line;
    for (int i = 0; i < settings_.headerLines && reader_.ReadLine(line); ++i) {
    }
    return ReadToEnd(failure);
  }

  enum class Item { kComment, kRecord, kEnd };

  // The next comment line (in `comment`) or record (in `record`), on line lines().
  Item Next(std::string_view& comment, RecordTexts& record) {
    std::string_view line;
    for (lineOffset_ = reader_.Offset(); reader_.ReadLine(line); lineOffset_ = reader_.Offset()) {
      switch (converter_->ReadLine(line, record)) {
        case InputLine::kComment:
          comment = line;
          return Item::kComment;
        case InputLine::kRecord:
          report_.NoteRecord(lines());
          return Item::kRecord;
        case InputLine::kPassedOver:
          report_.Note(SuspectKind::kPassedOver, lines());
          break;
        case InputLine::kBlank:
          break;
      }
    }
    return Item::kEnd;
  }

  // After kEnd or a failed ReadLines: false with a message when the input could not
  // be read to its end.
  bool ReadToEnd(std::string& failure) const {
    switch (reader_.error()) {
      case 0:
        return true;
      case EFBIG:
        failure =
            FormatText("Line %d of \"%s\" is longer than 1 GiB", {reader_.linesRead() + 1, name()});
        return false;
      case ENOMEM:
        failure = OutOfMemory(reader_.linesRead() + 1);
        return false;
      default:
        failure = FileFailure("read input file", name(), reader_.error());
        return false;
    }
  }

  std::string OutOfMemory(std::int64_t line) const {
    return FormatText("Not enough memory for line %d of \"%s\"", {line, name()});
  }

  // The input as messages name it.
  std::string_view name() const { return InputNameInMessages(settings_.inputPath); }

  // Whether the input starts with a UTF-8 byte-order mark (skipped by Open).
  bool byteOrderMark() const { return byteOrderMark_; }

  // Where the line last handed out starts in the input, in bytes.
  std::uint64_t LineOffset() const { return lineOffset_; }

  // The lines read so far, header lines included.
  std::int64_t lines() const { return reader_.linesRead(); }
  JobReport& report() { return report_; }
  LineReader& reader() { return reader_; }
  RecordConverter& converter() { return *converter_; }  // after Open

  // The encoding of the input's text, where the output needs it (after Open).
  TextEncoding textEncoding() const { return textEncoding_; }

 private:
  const JobSettings& settings_;
  const Route* route_;
  LineReader reader_;
  TextEncoding textEncoding_ = TextEncoding::kLatin1;
  std::optional<RecordConverter> converter_;
  std::uint64_t lineOffset_ = 0;
  bool byteOrderMark_ = false;
  JobReport report_;
};

// The name of a map document: the input's file name as messages name it.
std::string_view DocumentName(std::string_view inputPath) {
  const std::string_view name = InputNameInMessages(inputPath);
  return name.substr(name.find_last_of('/') + 1);  // npos + 1 is 0: the whole name
}

// Records between two progress reports (and looks at the view's Cancel).
constexpr std::int64_t kRecordsPerProgress = 4096;

// The processors this process may run on (taskset, cgroups), else all of them.
int UsableProcessors() {
#ifdef __linux__
  cpu_set_t allowed;
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) return CPU_COUNT(&allowed);
#endif
  return static_cast<int>(std::thread::hardware_concurrency());
}

// The number of workers for a job's conversion in chunks, 0 for none: only when the
// view lists no records, the input is large enough, and the output may be written as
// it comes (not to the standard output of a strict job).
int ChunkWorkers(const JobView& view, const JobThreading& threading, RecordSource& source,
                 const JobSettings& settings, bool toFile) {
  if (view.ListsRecordRows()) return 0;
  if (settings.strict && !toFile) return 0;  // the output is held until the job is through
  const long long size = source.reader().RegularFileSize();
  if (size < 0 || static_cast<unsigned long long>(size) < threading.minimumInputBytes) return 0;
  if (threading.workers > 0) return threading.workers;
  const int processors = UsableProcessors();
  return processors > 1 ? std::min(processors, kMostDefaultWorkers) : 0;
}

// The job itself; `outputPath` null means the standard output.
bool ConvertRecords(JobView& view, const std::string* outputPath, const JobThreading& threading) {
  const JobSettings& settings = g_settings;
  view.ClearRecordRows();
  RouteFailure why = RouteFailure::kNone;
  const std::optional<Route> route =
      Route::Find(settings.sourceProjection, settings.targetProjection, settings.stateName,
                  settings.datumYear, &why);
  if (!route) {
    view.ShowFailure(
        why == RouteFailure::kUnknownZone
            ? UnknownZoneMessage(settings.stateName)
            : NoConversionMessage(settings.sourceProjection, settings.targetProjection));
    return false;
  }

  std::string failure;
  RecordSource source(settings, &*route);
  if (!source.Open(failure)) {
    view.ShowFailure(failure);
    return false;
  }
  OutputFile output;
  if (outputPath == nullptr) {
    output.UseStandardOutput();
  } else if (!output.CreateReplacing(*outputPath)) {
    view.ShowFailure(FileFailure(output.failedAction(), *outputPath, output.error()));
    return false;
  }

  bool written = true;
  std::string text;
  // What goes before the records: the byte-order mark of a CSV input that has one, or
  // the start of a map document.
  std::string_view pendingSeparator;  // before GeoJSON's first Feature, which takes none
  switch (settings.outputFormat) {
    case OutputFormat::kCsv:
      if (source.byteOrderMark()) text.append(kUtf8ByteOrderMark);
      break;
    case OutputFormat::kKml:
      AppendKmlHeader(text, DocumentName(settings.inputPath), source.textEncoding());
      break;
    case OutputFormat::kGeoJson:
      AppendGeoJsonHeader(text);
      pendingSeparator = kGeoJsonFeatureSeparator;
      break;
  }
  JobReport& report = source.report();
  // A strict job's standard output is written only once the job is through.
  const bool holdOutput = settings.strict && outputPath == nullptr;
  const int workers = ChunkWorkers(view, threading, source, settings, outputPath != nullptr);
  std::int64_t lineInWork = 0;  // in chunks: the first line of the chunk at work
  try {
    if (workers > 0) {
      // What goes before the records first.
      written = output.Write(text);
      text.clear();
      written = written &&
                ConvertInChunks(source.reader(), output, settings, *route, source.textEncoding(),
                                workers, threading.chunkBytes, pendingSeparator, report,
                                lineInWork) != ChunkedOutcome::kWriteFailed;
    } else {
      text.reserve(kOutputFlushSize + kOutputSlack);
      std::string_view comment;
      RecordTexts record;
      std::int64_t row = 0;
      std::uint64_t flushed = 0;  // output bytes written
      const std::uint64_t inputBytes =
          static_cast<std::uint64_t>(std::max(source.reader().RegularFileSize(), 0LL));
      for (;;) {
        const RecordSource::Item item = source.Next(comment, record);
        if (item == RecordSource::Item::kEnd) break;
        if (item == RecordSource::Item::kComment) {
          source.converter().AppendCommentLine(comment, text);
        } else {
          view.AddRecordRow(row, record.identifier, record.x, record.y, record.z,
                            record.extraFields);
          const std::uint64_t outputOffset = flushed + text.size();
          const std::size_t recordStart = text.size();
          const auto point =
              source.converter().AppendRecordLine(record, source.lines(), report, text);
          if (!pendingSeparator.empty()) {
            text.erase(recordStart, pendingSeparator.size());
            pendingSeparator = {};
          }
          view.AddRecordPlace(row, {source.LineOffset(), outputOffset, point.x, point.y,
                                    point.convertedX, point.convertedY, point.position.longitudeDeg,
                                    point.position.latitudeDeg, point.suspect});
          if (++row % kRecordsPerProgress == 0) {
            view.ShowProgress({source.reader().Offset(), inputBytes, row});
            if (view.CancelRequested()) break;
          }
        }
        if (text.size() >= kOutputFlushSize && !holdOutput) {
          written = output.Write(text);
          if (!written) break;
          flushed += text.size();
          text.clear();
        }
      }
      view.ShowProgress({source.reader().Offset(), inputBytes, row});
    }
  } catch (const std::bad_alloc&) {
    // On one thread the line just read; in chunks the first of the chunk at work.
    output.Discard();
    view.ShowFailure(source.OutOfMemory(
        workers > 0 ? lineInWork : std::max<std::int64_t>(source.reader().linesRead(), 1)));
    return false;
  }
  if (view.CancelRequested()) {
    output.Discard();
    view.ShowFailure(kCancelledMessage);
    return false;
  }
  if (written && !source.ReadToEnd(failure)) {
    output.Discard();
    view.ShowFailure(failure);
    return false;
  }
  if (written) view.ShowReport(report);
  if (settings.outputFormat == OutputFormat::kKml) AppendKmlFooter(text);
  if (settings.outputFormat == OutputFormat::kGeoJson) AppendGeoJsonFooter(text);
  if (written && settings.strict && !report.Empty()) {
    output.Discard();
    view.ShowFailure(
        FormatText("Suspect records in \"%s\"; no output written (strict)", {source.name()}));
    return false;
  }
  if (!written || !output.Write(text) || !output.Commit()) {
    output.Discard();
    view.ShowFailure(outputPath ? FileFailure(output.failedAction(), *outputPath, output.error())
                                : FormatText("Cannot write to standard output: %s",
                                             {std::strerror(output.error())}));
    return false;
  }
  if (outputPath != nullptr) view.ShowOutputPath(*outputPath);
  return true;
}

}  // namespace

std::string NoConversionMessage(std::string_view source, std::string_view target) {
  return FormatText("No conversion from %s to %s", {source, target});
}

std::string UnknownZoneMessage(std::string_view zone) {
  return FormatText("No zone named \"%s\"", {zone});
}

bool RunConvertJob(JobView& view, const JobThreading& threading) {
  const std::string outputPath = OutputPathOf(g_settings);
  if (outputPath.empty()) {
    view.ShowFailure(FormatText("No output name is made for \"%s\"; name the output file",
                                {InputNameInMessages(g_settings.inputPath)}));
    return false;
  }
  return ConvertRecords(view, &outputPath, threading);
}

bool RunConvertJobTo(JobView& view, const std::string& outputPath, const JobThreading& threading) {
  return ConvertRecords(view, &outputPath, threading);
}

bool RunConvertJobToStandardOutput(JobView& view, const JobThreading& threading) {
  return ConvertRecords(view, nullptr, threading);
}

bool PreviewRecords(JobView& view, std::string& failure, int rowLimit) {
  view.ClearRecordRows();
  RecordSource source(g_settings, nullptr);
  if (!source.Open(failure)) return false;
  const std::optional<Projection> from = ProjectionFromName(g_settings.sourceProjection);
  const CoordinateReader readCoordinate = CoordinateReaderFor(from && !IsGrid(*from));
  std::string_view comment;
  RecordTexts record;
  try {
    for (int row = 0; row < rowLimit;) {
      const RecordSource::Item item = source.Next(comment, record);
      if (item == RecordSource::Item::kEnd) return source.ReadToEnd(failure);
      if (item == RecordSource::Item::kRecord) {
        view.AddRecordRow(row, record.identifier, record.x, record.y, record.z, record.extraFields);
        RecordPlace place;
        place.inputOffset = source.LineOffset();
        place.inputX = readCoordinate(FieldValue(record.x)).value_or(0.0);
        place.inputY = readCoordinate(FieldValue(record.y)).value_or(0.0);
        view.AddRecordPlace(row, place);
        ++row;
      }
    }
  } catch (const std::bad_alloc&) {
    failure = source.OutOfMemory(source.reader().linesRead());
    return false;
  }
  return true;
}
