#pragma once
// A job's conversion on several threads: the input is cut into chunks of whole lines,
// worker threads convert the chunks, and the calling thread writes their output in
// input order. The output is the one the job writes on a single thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "files/output_file.h"
#include "formats/line_reader.h"
#include "formats/point_document.h"
#include "job/job_report.h"
#include "job/job_settings.h"
#include "job/job_view.h"
#include "job/point_conversion.h"

namespace tanjova {

// How a job may share its conversion among threads. A view that lists the records'
// rows gets them in order from the calling thread, which then converts alone; otherwise
// a large regular input file is converted in chunks on several threads, with the same
// output (and for a view that takes the records' places only, the same places).
struct JobThreading {
  int workers = 0;  // converting threads; 0: one per usable processor, at most 8 (none with one)
  std::size_t chunkBytes = std::size_t{512} << 10;       // input a worker takes at a time
  std::size_t minimumInputBytes = std::size_t{2} << 20;  // smaller inputs: calling thread only
};

// The number of workers for an input of `inputBytes` (negative: not a regular file) by
// `threading`: 0, for the calling thread alone, below its minimum size.
int ChunkWorkers(const JobThreading& threading, long long inputBytes);

enum class ChunkedOutcome { kConverted, kReadFailed, kWriteFailed, kCancelled };

// Converts the rest of `reader` into `output` with `workers` threads, each taking
// about `chunkBytes` of input at a time; at most workers + 2 chunks are held at once,
// whatever the size of the input. Stops at the first read or write failure (the
// reader's or the output's error() says which). The workers share `settings` and
// `conversion`, which must stay unchanged until it returns. Without threads (none could be
// started) the calling thread converts the chunks. What is suspect goes into `report`,
// in input order, with the line numbers of the file as `reader` counts them.
// The output's text is in `textEncoding` (see RecordConverter); `document` takes the
// records' output as it is written.
// `lineInWork` follows the first line of the oldest chunk not yet written, for a
// message when memory runs out (std::bad_alloc, from any thread, comes out of this
// function).
// `inputHeader` is the input's last header line (see RecordConverter).
// `listing`, when not null, is a view that takes the records' places only
// (JobView::TakesRecordPlacesOnly): as each chunk is written, the calling thread hands it
// the chunk's places in input order, rows numbered from 0, with their output
// offsets counted from `outputOffset` (the bytes written before the records), then shows
// the progress and asks the view whether to stop (then kCancelled, with the output as far
// as it was written).
ChunkedOutcome ConvertInChunks(LineReader& reader, OutputFile& output, const JobSettings& settings,
                               const PointConversion& conversion, TextEncoding textEncoding,
                               int workers, std::size_t chunkBytes, PointDocument& document,
                               JobReport& report, std::int64_t& lineInWork,
                               std::optional<std::string_view> inputHeader = std::nullopt,
                               JobView* listing = nullptr, std::uint64_t outputOffset = 0);

}  // namespace tanjova
