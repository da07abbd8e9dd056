#pragma once
// The conversion job: reads the input file named in g_settings, converts every
// record through the conversion routes and writes the output file.

#include <string>
#include <string_view>

#include "job/job_view.h"

// Converts g_settings.inputPath into the file beside it named by OutputPathFor.
// Reports each record to the view, then the output path; or, when the pair has no
// route or a file cannot be read or written, a one-line failure, in which case no
// output file is left behind and an earlier file of that name stays as it was.
// Returns true when the output file is complete.
bool RunConvertJob(JobView& view);

// The same, into `outputPath`.
bool RunConvertJobTo(JobView& view, const std::string& outputPath);

// The same, onto the standard output (ShowOutputPath is not called).
bool RunConvertJobToStandardOutput(JobView& view);

// The message of a pair of projections that has no route.
std::string NoConversionMessage(std::string_view source, std::string_view target);

// The number of records the preview shows.
inline constexpr int kPreviewRows = 5;

// Lists the first records of g_settings.inputPath as the job would read them
// (header lines skipped, comment lines and lines of fewer than four fields passed
// over), at most `rowLimit` of them; converts nothing. Returns false with a
// one-line message in `failure` when the file cannot be read.
bool PreviewRecords(JobView& view, std::string& failure, int rowLimit = kPreviewRows);
