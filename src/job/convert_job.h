#pragma once
// The conversion job: reads the input file named in g_settings, converts every
// record through the conversion routes and writes the output file.

#include <cstddef>
#include <string>
#include <string_view>

#include "job/job_view.h"

// How a job may share its conversion among threads. A view that lists the records
// gets them in order from the calling thread, which then converts alone; otherwise a
// large regular input file is converted in chunks on several threads, with the same
// output.
struct JobThreading {
  int workers = 0;  // converting threads; 0: one per usable processor, at most 8 (none with one)
  std::size_t chunkBytes = std::size_t{512} << 10;       // input a worker takes at a time
  std::size_t minimumInputBytes = std::size_t{2} << 20;  // smaller inputs: calling thread only
};

// Converts g_settings.inputPath into the file named by OutputPathOf (a failure for a
// stream input, which has none).
// Reports each record to the view, then the output path; or, when the pair has no
// route, its path needs a zone and the name is none of the table, or a file cannot be
// read or written, a one-line failure, in which case no
// output file is left behind and an earlier file of that name stays as it was.
// Returns true when the output file is complete.
bool RunConvertJob(JobView& view, const JobThreading& threading = {});

// The same, into `outputPath`.
bool RunConvertJobTo(JobView& view, const std::string& outputPath,
                     const JobThreading& threading = {});

// The same, onto the standard output (ShowOutputPath is not called).
bool RunConvertJobToStandardOutput(JobView& view, const JobThreading& threading = {});

// The message of a pair of projections that has no route.
std::string NoConversionMessage(std::string_view source, std::string_view target);
// The message of a zone name outside the table, for a pair whose path needs a zone.
std::string UnknownZoneMessage(std::string_view zone);

// The number of records the preview shows.
inline constexpr int kPreviewRows = 5;

// Lists the first records of g_settings.inputPath as the job would read them
// (header lines skipped, comment lines and lines of fewer than four fields passed
// over), at most `rowLimit` of them; converts nothing. Returns false with a
// one-line message in `failure` when the file cannot be read.
bool PreviewRecords(JobView& view, std::string& failure, int rowLimit = kPreviewRows);
