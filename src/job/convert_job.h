#pragma once
// The conversion job: reads the input file of its settings, converts every record
// through the settings' route and writes the output file.

#include <string>
#include <string_view>

#include "job/chunked_conversion.h"
#include "job/job_settings.h"
#include "job/job_view.h"

namespace tanjova {

// Converts settings.inputPath into the file named by OutputPathOf (a failure for a
// stream input, which has none).
// Reports each record to the view, then the output path; or, when the path needs a zone
// and the settings' zone is none of the table, or a file cannot be read or written, a
// one-line failure, in which case no output file is left behind and an earlier file of
// that name stays as it was.
// Returns true when the output file is complete.
bool RunConvertJob(const JobSettings& settings, JobView& view, const JobThreading& threading = {});

// The same, into `outputPath`.
bool RunConvertJobTo(const JobSettings& settings, JobView& view, const std::string& outputPath,
                     const JobThreading& threading = {});

// The same, onto the standard output (ShowOutputPath is not called).
bool RunConvertJobToStandardOutput(const JobSettings& settings, JobView& view,
                                   const JobThreading& threading = {});

// The .prj beside an output: its path with the extension (if any) replaced by ".prj".
std::string PrjPathOf(std::string_view outputPath);

// The message of a zone number outside the table, for a pair whose path needs a zone.
std::string UnknownZoneMessage(int zone);

// The number of records the preview shows.
inline constexpr int kPreviewRows = 5;

// Lists the first records of settings.inputPath as the job would read them (header
// lines skipped, comment lines and lines of fewer than four fields passed over), at
// most `rowLimit` of them; converts nothing. Returns false with a one-line message in
// `failure` when the file cannot be read.
bool PreviewRecords(const JobSettings& settings, JobView& view, std::string& failure,
                    int rowLimit = kPreviewRows);

}  // namespace tanjova
