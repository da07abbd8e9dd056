#pragma once
// tanjova.convert_file: one input file converted by the job as tanjova-convert converts
// it, its options read through the command line's own table.

#include <string>
#include <vector>

#include "job/job_report.h"

namespace tanjova {

struct FileConversion {
  enum class Outcome {
    kConverted,   // the output file is complete
    kUsage,       // the options were refused; nothing was read or written
    kFileFailed,  // a file could not be read or written; no output file left
    kSuspect,     // strict, and records were suspect; no output file
  };
  Outcome outcome = Outcome::kUsage;
  std::string message;     // why, for any outcome but kConverted (the command line's words)
  std::string outputPath;  // of kConverted
  JobReport report;        // of a job that read its whole input
  // The report's sentences as the command line words them, without its warning prefix.
  std::vector<std::string> reportMessages;
  // The options given that have no effect on the pair, as the command line notes them.
  std::vector<std::string> notes;
};

// Converts `input` with `options`, tanjova-convert's arguments in their "--name=value"
// or "--flag" form (--output among them, where given). Options that choose another
// action than converting (--list, --preview, ...) are refused.
FileConversion ConvertFile(const std::string& input, const std::vector<std::string>& options);

}  // namespace tanjova
