/*
 * Converts one file for the Python module by going through the command line's own path. The
 * options, then "--" and the input, are parsed as tanjova-convert's arguments. Anything that is
 * not a conversion is refused, as is output to standard output or an output path equal to the
 * input, all before reading anything. The job then runs with a view that keeps only its report,
 * output path and failure message. The outcome follows from whether the job converted and, if not,
 * whether strict mode found suspect records.
 */
#include "file_conversion.h"

#include "cli/command_line.h"
#include "cli/same_file.h"
#include "job/convert_job.h"
#include "job/job_settings.h"
#include "routes/zones.h"
#include "text/text_format.h"

namespace tanjova {

namespace {

// Keeps what the job reports; lists no records, so a large file converts on every
// processor as on the command line.
class KeptView : public JobView {
 public:
  explicit KeptView(FileConversion& result) : result_(result) {}
  // Because no rows are listed, AddRecordRow and ClearRecordRows can ignore their calls.
  bool ListsRecordRows() const override { return false; }
  void ClearRecordRows() override {}
  void AddRecordRow(std::int64_t, std::string_view, std::string_view, std::string_view,
                    std::string_view, std::optional<std::string_view>) override {}
  void ShowReport(const JobReport& report) override { report_ = report; }
  void ShowOutputPath(std::string_view path) override { result_.outputPath = path; }
  void ShowFailure(std::string_view message) override { result_.message = message; }

  const JobReport& report() const { return report_; }

 private:
  FileConversion& result_;
  JobReport report_;
};

FileConversion Refused(std::string message) {
  FileConversion result;
  result.message = std::move(message);
  return result;
}

}  // namespace

FileConversion ConvertFile(const std::string& input, const std::vector<std::string>& options) {
  std::vector<std::string> arguments = options;
  // Placing the input after "--" makes the parser take it as the input file even if it begins with
  // a dash.
  arguments.push_back("--");
  arguments.push_back(input);
  const ParsedCommandLine parsed = ParseCommandLine(arguments);
  if (!parsed.error.empty()) return Refused(parsed.error);
  const CommandLine& commandLine = parsed.commandLine;
  if (commandLine.action != CliAction::kConvert) {
    return Refused(
        "convert_file converts; --list, --explain, --preview, --help and --version "
        "are the module's systems(), zones(), Transformer.explain() and __version__");
  }
  if (commandLine.output && *commandLine.output == "-") {
    return Refused("convert_file writes a file; name the output file");
  }
  JobSettings settings = commandLine.settings;
  settings.inputPath = input;
  // inputPath is set first, because the default output path is derived from these settings.
  const std::string output = commandLine.output.value_or(OutputPathOf(settings));
  if (const auto clash = FindOutputOverInput({output}, {input})) {
    return Refused(
        FormatText("output file \"%s\" would replace input file \"%s\" of the same run; "
                   "nothing was converted",
                   {clash->output, clash->input}));
  }

  FileConversion result;
  result.notes = OptionsWithoutEffect(commandLine);
  KeptView view(result);
  // An explicit --output goes through RunConvertJobTo; otherwise the job picks its own output
  // path.
  const bool converted = commandLine.output ? RunConvertJobTo(settings, view, *commandLine.output)
                                            : RunConvertJob(settings, view);
  result.report = view.report();
  result.reportMessages = result.report.Messages(ZoneName(settings.zone));
  if (converted) {
    result.outcome = FileConversion::Outcome::kConverted;
  } else if (settings.strict && !result.report.Empty()) {
    result.outcome = FileConversion::Outcome::kSuspect;
  } else {
    result.outcome = FileConversion::Outcome::kFileFailed;
  }
  return result;
}

}  // namespace tanjova
