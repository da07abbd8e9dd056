#include "job/convert_job.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string>

#include "epsg/crs_text.h"
#include "files/output_file.h"
#include "files/standard_input.h"
#include "formats/column_names.h"
#include "formats/point_document.h"
#include "job/layer_conversion.h"
#include "job/point_conversion.h"
#include "job/record_source.h"
#include "routes/system_definitions.h"
#include "text/dms_reading.h"
#include "text/text_format.h"

namespace tanjova {

namespace {

// Output is gathered in memory and written in pieces of about this size.
constexpr std::size_t kOutputFlushSize = std::size_t{1} << 20;
// Room for the record lines that follow the last flush.
constexpr std::size_t kOutputSlack = std::size_t{64} << 10;
// Records between two progress reports (and looks at the view's Cancel).
constexpr std::int64_t kRecordsPerProgress = 4096;
// ... and whenever this much input has been read since (comments, long lines).
constexpr std::uint64_t kBytesPerProgress = std::uint64_t{64} << 10;

// The name of a map document: the input's file name as messages name it.
std::string_view DocumentName(std::string_view inputPath) {
  const std::string_view name = InputNameInMessages(inputPath);
  return name.substr(name.find_last_of('/') + 1);  // npos + 1 is 0: the whole name
}

// The job's records, on the calling thread: each listed to the view as it is converted,
// the output flushed in pieces (but for `holdOutput`), progress reported and Cancel
// looked at every kRecordsPerProgress records and every kBytesPerProgress of input, also
// inside one long line.
// False when a write failed.
bool ConvertOnThisThread(JobView& view, RecordSource& source, PointDocument& document,
                         OutputFile& output, bool holdOutput, std::string& text) {
  text.reserve(kOutputFlushSize + kOutputSlack);
  std::string_view comment;
  RecordTexts record;
  std::int64_t row = 0;
  std::uint64_t flushed = 0;  // output bytes written
  const std::uint64_t inputBytes =
      static_cast<std::uint64_t>(std::max(source.reader().RegularFileSize(), 0LL));
  std::uint64_t reportedAt = 0;  // input offset of the last progress report
  const bool listsRows = view.ListsRecordRows();
  // Inside one line longer than that, progress and Cancel are looked at as it is read.
  source.reader().WatchLongLines(kBytesPerProgress, [&](std::uint64_t offset) {
    reportedAt = offset;
    view.ShowProgress({offset, inputBytes, row});
    return !view.CancelRequested();
  });
  bool written = true;
  for (;;) {
    const RecordSource::Item item = source.Next(comment, record);
    if (item == RecordSource::Item::kEnd) break;
    bool report = false;
    if (item == RecordSource::Item::kComment) {
      source.converter().AppendCommentLine(comment, text);
    } else {
      if (listsRows) {
        view.AddRecordRow(row, record.identifier, record.x, record.y, record.z, record.extraFields);
      }
      const std::uint64_t outputOffset = flushed + text.size();
      const std::size_t recordStart = text.size();
      const auto point =
          source.converter().AppendRecordLine(record, source.lines(), source.report(), text);
      document.TakeRecord(text, recordStart);
      if (listsRows) {
        view.AddRecordPlace(row, {source.LineOffset(), outputOffset, point.x, point.y,
                                  point.convertedX, point.convertedY, point.position.longitudeDeg,
                                  point.position.latitudeDeg, point.suspect});
      }
      report = ++row % kRecordsPerProgress == 0;
    }
    const std::uint64_t offset = source.reader().Offset();
    if (report || offset - reportedAt >= kBytesPerProgress) {
      reportedAt = offset;
      view.ShowProgress({offset, inputBytes, row});
      if (view.CancelRequested()) break;
    }
    if (text.size() >= kOutputFlushSize && !holdOutput) {
      written = output.Write(text);
      if (!written) break;
      flushed += text.size();
      text.clear();
    }
  }
  source.reader().WatchLongLines(0, nullptr);
  view.ShowProgress({std::max(source.reader().Offset(), reportedAt), inputBytes, row});
  return written;
}

// The number of workers for the job's conversion in chunks, 0 for none: only when the
// view lists no records' rows (none, or their places only) and the output may be written
// as it comes (not where a strict job's output is held until the job is through).
int WorkersFor(const JobView& view, const JobThreading& threading, RecordSource& source,
               bool holdOutput) {
  if (view.ListsRecordRows() && !view.TakesRecordPlacesOnly()) return 0;
  if (holdOutput) return 0;
  return ChunkWorkers(threading, source.reader().RegularFileSize());
}

// Opens the output: the file at `outputPath` (written under a temporary name until it is
// complete), or the standard output for null.
bool OpenOutput(const std::string* outputPath, OutputFile& output, JobView& view) {
  if (outputPath == nullptr) {
    output.UseStandardOutput();
    return true;
  }
  if (output.CreateReplacing(*outputPath)) return true;
  view.ShowFailure(FileFailure(output.failedAction(), *outputPath, output.error()));
  return false;
}

// Drops the output and shows why.
bool Fail(JobView& view, OutputFile& output, std::string_view message) {
  output.Discard();
  view.ShowFailure(message);
  return false;
}

// With --prj, a CSV output's NAME.prj: the target's definition as ESRI WKT, written
// under a temporary name until complete like the output itself. A target without a
// definition gets none (the front-end says why). False, shown, when it cannot be written.
bool WritePrjBeside(const JobSettings& settings, const std::string& outputPath, JobView& view) {
  if (!settings.writePrj || settings.outputFormat != OutputFormat::kCsv) return true;
  // The one place a target's definition is chosen: an EPSG target's is PROJ's own
  // definition of its code (settings.target is then the node it joins, not the target).
  CrsText prj;
  if (settings.targetEpsg.code != 0) {
    prj = EpsgCrsTextOf(settings.targetEpsg.code, CrsFormat::kEsri);
  } else {
    const std::optional<SystemDefinition> definition =
        DefinitionOf(settings.target, settings.zone, settings.datumYear);
    if (!definition) return true;
    prj = CrsTextOf(*definition, CrsFormat::kEsri);
  }
  if (!prj.error.empty()) {
    view.ShowFailure(prj.error);
    return false;
  }
  const std::string path = PrjPathOf(outputPath);
  OutputFile file;
  if (!file.CreateReplacing(path) || !file.Write(prj.text) || !file.Commit()) {
    view.ShowFailure(FileFailure(file.failedAction(), path, file.error()));
    return false;
  }
  return true;
}

// The job itself; `outputPath` null means the standard output. When the memory of the
// chunks runs out and what was written can still be taken back, it is dropped and
// `chunksRanOut` set, with nothing shown.
bool ConvertRecordsOnce(const JobSettings& settings, JobView& view, const std::string* outputPath,
                        const JobThreading& threading, bool& chunksRanOut) {
  view.ClearRecordRows();
  std::string failure;
  // A view that lists no records reads no positions: only the area check's answers.
  const std::optional<PointConversion> conversion =
      PointConversion::For(settings, failure,
                           view.ListsRecordRows() ? PointConversion::PositionUse::kRead
                                                  : PointConversion::PositionUse::kAreaCheckOnly);
  if (!conversion) {
    view.ShowFailure(failure);
    return false;
  }
  RecordSource source(settings, &*conversion);
  if (!source.Open(failure)) {
    view.ShowFailure(failure);
    return false;
  }
  if (IsLayerFormat(settings.outputFormat)) {
    if (outputPath == nullptr) {
      view.ShowFailure(FormatText("--format %s is not written to the standard output; name a file",
                                  {kFormatNames[static_cast<std::size_t>(settings.outputFormat)]}));
      return false;
    }
    if (!ConvertToLayer(settings, view, *outputPath, source)) return false;
    view.ShowOutputPath(*outputPath);
    return true;
  }
  OutputFile output;
  if (!OpenOutput(outputPath, output, view)) return false;

  PointDocument document(settings.outputFormat, DocumentName(settings.inputPath),
                         source.textEncoding(), source.byteOrderMark());
  std::string text;
  document.AppendStart(text);
  if (settings.writeHeader && settings.outputFormat == OutputFormat::kCsv) {
    const bool header = source.headerView().has_value();
    text += ColumnNamesLine(source.converter().fieldNames(), header,
                            header ? 0 : source.ExtraFieldsOfFirstRecord(),
                            TargetIsGrid(settings) ? kGridColumnNames : kGeographicColumnNames,
                            DelimiterCharacter(settings.delimiter));
  }
  // A strict job's output that cannot be taken back (the standard output, a device, a
  // pipe) is written only once the job is through and found nothing suspect.
  const bool holdOutput = settings.strict && output.WritesInPlace();
  const int workers = WorkersFor(view, threading, source, holdOutput);
  JobReport& report = source.report();
  bool written = true;
  std::int64_t lineInWork = 0;  // in chunks: the first line of the chunk at work
  try {
    if (workers > 0) {
      written = output.Write(text);  // what goes before the records first
      const std::uint64_t recordsOffset = text.size();
      text.clear();
      JobView* listing = view.ListsRecordRows() ? &view : nullptr;
      written = written && ConvertInChunks(source.reader(), output, settings, *conversion,
                                           source.textEncoding(), workers, threading.chunkBytes,
                                           document, report, lineInWork, source.headerView(),
                                           listing, recordsOffset) != ChunkedOutcome::kWriteFailed;
    } else {
      written = ConvertOnThisThread(view, source, document, output, holdOutput, text);
    }
  } catch (const std::bad_alloc&) {
    // On one thread the line just read. In chunks the memory of the workers' chunks ran
    // out, not that of one line: the job is done again on one thread where the output can
    // be taken back; where it cannot, the message says so, and that one thread takes less.
    if (workers > 0 && !output.WritesInPlace()) {
      output.Discard();
      chunksRanOut = true;
      return false;
    }
    if (workers > 0) {
      return Fail(view, output,
                  FormatText("Not enough memory to convert \"%s\" in chunks on %d threads (the "
                             "chunk from line %d); on one processor it takes less (taskset -c 0)",
                             {source.name(), static_cast<long long>(workers),
                              static_cast<long long>(lineInWork)}));
    }
    return Fail(view, output, source.OutOfMemory(std::max<std::int64_t>(source.lines(), 1)));
  }
  if (view.CancelRequested()) return Fail(view, output, kCancelledMessage);
  if (written && !source.ReadToEnd(failure)) return Fail(view, output, failure);
  if (written) view.ShowReport(report);
  document.AppendEnd(text);
  if (written && settings.strict && !report.Empty()) {
    return Fail(
        view, output,
        FormatText("Suspect records in \"%s\"; no output written (strict)", {source.name()}));
  }
  if (!written || !output.Write(text) || !output.Commit()) {
    return Fail(view, output,
                outputPath ? FileFailure(output.failedAction(), *outputPath, output.error())
                           : FormatText("Cannot write to standard output: %s",
                                        {std::strerror(output.error())}));
  }
  if (outputPath != nullptr && !WritePrjBeside(settings, *outputPath, view)) return false;
  if (outputPath != nullptr) view.ShowOutputPath(*outputPath);
  return true;
}

// The job; where the memory of its chunks ran out, again on the calling thread alone,
// which holds one line and one piece of output at a time.
bool ConvertRecords(const JobSettings& settings, JobView& view, const std::string* outputPath,
                    const JobThreading& threading) {
  bool chunksRanOut = false;
  if (ConvertRecordsOnce(settings, view, outputPath, threading, chunksRanOut)) return true;
  if (!chunksRanOut) return false;
  JobThreading oneThread = threading;
  oneThread.minimumInputBytes = std::numeric_limits<std::size_t>::max();
  return ConvertRecordsOnce(settings, view, outputPath, oneThread, chunksRanOut);
}

}  // namespace

std::string PrjPathOf(std::string_view outputPath) {
  const std::size_t slash = outputPath.find_last_of('/');
  const std::size_t dot = outputPath.find_last_of('.');
  const bool extension =
      dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash + 1);
  return std::string(extension ? outputPath.substr(0, dot) : outputPath) + ".prj";
}

std::string UnknownZoneMessage(int zone) {
  return FormatText("No zone numbered %d; the zones are numbered 1 to %d", {zone, kZoneCount});
}

bool RunConvertJob(const JobSettings& settings, JobView& view, const JobThreading& threading) {
  const std::string outputPath = OutputPathOf(settings);
  if (outputPath.empty()) {
    view.ShowFailure(FormatText("No output name is made for \"%s\"; name the output file",
                                {InputNameInMessages(settings.inputPath)}));
    return false;
  }
  return ConvertRecords(settings, view, &outputPath, threading);
}

bool RunConvertJobTo(const JobSettings& settings, JobView& view, const std::string& outputPath,
                     const JobThreading& threading) {
  return ConvertRecords(settings, view, &outputPath, threading);
}

bool RunConvertJobToStandardOutput(const JobSettings& settings, JobView& view,
                                   const JobThreading& threading) {
  return ConvertRecords(settings, view, nullptr, threading);
}

bool PreviewRecords(const JobSettings& settings, JobView& view, std::string& failure,
                    int rowLimit) {
  view.ClearRecordRows();
  RecordSource source(settings, nullptr);
  if (!source.Open(failure)) return false;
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
        const RecordConverter::Coordinates read = source.converter().ReadCoordinates(record);
        place.inputX = read.x.value_or(RecordPlace::kNone);
        place.inputY = read.y.value_or(RecordPlace::kNone);
        view.AddRecordPlace(row, place);
        ++row;
      }
    }
  } catch (const std::bad_alloc&) {
    failure = source.OutOfMemory(source.lines());
    return false;
  }
  return true;
}

}  // namespace tanjova
