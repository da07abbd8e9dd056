#pragma once
// A job's conversion on several threads: the input is cut into chunks of whole lines,
// worker threads convert the chunks, and the calling thread writes their output in
// input order. The output is the one the job writes on a single thread.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "job/job_report.h"
#include "job/job_settings.h"
#include "job/line_reader.h"
#include "job/output_file.h"
#include "routes/route.h"

enum class ChunkedOutcome { kConverted, kReadFailed, kWriteFailed };

// Converts the rest of `reader` into `output` with `workers` threads, each taking
// about `chunkBytes` of input at a time; at most workers + 2 chunks are held at once,
// whatever the size of the input. Stops at the first read or write failure (the
// reader's or the output's error() says which). The workers share `settings` and
// `route`, which must stay unchanged until it returns. Without threads (none could be
// started) the calling thread converts the chunks. What is suspect goes into `report`,
// in input order, with the line numbers of the file as `reader` counts them.
// The output's text is in `textEncoding` (see RecordConverter). When `pendingSeparator`
// is not empty, it is taken from the start of the first output of a record written
// (GeoJSON's first Feature) and then emptied.
// `lineInWork` follows the first line of the oldest chunk not yet written, for a
// message when memory runs out (std::bad_alloc, from any thread, comes out of this
// function).
ChunkedOutcome ConvertInChunks(LineReader& reader, OutputFile& output, const JobSettings& settings,
                               const Route& route, TextEncoding textEncoding, int workers,
                               std::size_t chunkBytes, std::string_view& pendingSeparator,
                               JobReport& report, std::int64_t& lineInWork);
