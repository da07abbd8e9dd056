// tanjova-convert: the conversion job of the window, from the command line.

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/same_file.h"
#include "cli/signal_cleanup.h"
#include "cli/standard_output.h"
#include "epsg/epsg_system.h"
#include "epsg/malaysian_epsg_systems.h"
#include "epsg/epsg_database.h"
#include "files/output_name.h"
#include "files/standard_input.h"
#include "job/convert_job.h"
#include "job/epsg_ends.h"
#include "job/job_settings.h"
#include "job/pair_explanation.h"
#include "routes/catalogue.h"
#include "routes/route.h"
#include "routes/route_explanation.h"
#include "routes/route_pipeline.h"
#include "routes/system_definitions.h"
#include "routes/zones.h"
#include "text/text_format.h"

namespace tanjova {

namespace {

constexpr std::string_view kProgram = "tanjova-convert";

// Exit statuses.
constexpr int kExitConverted = 0;
constexpr int kExitFileFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitSuspect = 3;  // --strict: suspect records, no output

// The preview shows at most this many characters of the extra fields of a record.
constexpr std::size_t kPreviewFieldsWidth = 200;

void PrintLine(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
}

void PrintMessage(std::string_view message) {
  std::string line(kProgram);
  line += ": ";
  line += message;
  PrintLine(stderr, line);
}

void PrintLists(StandardOutput& out) {
  out.PrintLine("Projections (--from, --to):");
  for (std::string_view name : kSystemNames) out.PrintLine("  " + std::string(name));
  out.PrintLine("Zones (--negeri):");
  for (std::string_view name : kZoneNames) out.PrintLine("  " + std::string(name));
  out.PrintLine("Every pair converts (--from -> --to, a name to itself too), along its path in");
  out.PrintLine("this tree (--explain shows the steps of a pair):");
  for (const Edge& edge : kEdges) {
    out.PrintLine("  " + std::string(NameOf(edge.a)) + " - " + std::string(NameOf(edge.b)));
  }
  out.PrintLine("EPSG systems (--from, --to EPSG:NNNN), through PROJ; among them:");
  const EpsgDatabase database("Listing the EPSG systems");
  for (int code : kMalaysianEpsgCodes) {
    const EpsgLookup lookup = database.LookUp(code);
    out.PrintLine("  " + EpsgName(code) + "  " + (lookup.system ? lookup.system->name : "?"));
  }
  out.PrintLine(
      "Any EPSG latitude/longitude or projected system works: one on GDM2000 (EPSG:4742),");
  out.PrintLine("WGS 84 (EPSG:4326) or Kertau 1968 (EPSG:4245, our MRT48) joins the tree there;");
  out.PrintLine("one on another datum joins WGS84 through PROJ's transformation for Malaysia.");
}

// The steps of the chosen pair; the zone and the datum year where a step needs them.
int Explain(const JobSettings& settings, StandardOutput& out) {
  const std::optional<Route> route =
      Route::Find(settings.source, settings.target, settings.zone, settings.datumYear);
  if (!route) {
    PrintMessage(UnknownZoneMessage(settings.zone));
    return kExitUsage;
  }
  for (const std::string& line : ExplainPair(settings, *route, EpsgEndsOf(settings))) {
    out.PrintLine(line);
  }
  return kExitConverted;
}

// The pair as one PROJ pipeline line for cct; a pair with a step PROJ cannot express gets
// a message naming it instead.
int ExplainAsProj(const JobSettings& settings, StandardOutput& out) {
  const std::optional<Route> route =
      Route::Find(settings.source, settings.target, settings.zone, settings.datumYear);
  if (!route) {
    PrintMessage(UnknownZoneMessage(settings.zone));
    return kExitUsage;
  }
  const RoutePipeline pipeline = PipelineOf(*route);
  if (pipeline.pipeline.empty()) {
    PrintMessage(
        FormatText("--as-proj: %s -> %s has no PROJ pipeline: %s",
                   {NameOf(settings.source), NameOf(settings.target), pipeline.inexpressible}));
    return kExitUsage;
  }
  out.PrintLine(pipeline.pipeline);
  return kExitConverted;
}

// The definition of --print-crs's system in --crs-format, for the zone and datum year.
int PrintCrs(const CommandLine& commandLine, StandardOutput& out) {
  const JobSettings& settings = commandLine.settings;
  CrsText crs;
  if (commandLine.printedEpsg != 0) {
    crs = EpsgCrsTextOf(commandLine.printedEpsg, commandLine.crsFormat);
  } else {
    const std::optional<SystemDefinition> definition =
        DefinitionOf(commandLine.printedSystem, settings.zone, settings.datumYear);
    if (!definition) {
      PrintMessage(FormatText(
          "--print-crs: %s has no definition: %s",
          {NameOf(commandLine.printedSystem), WhyNoDefinition(commandLine.printedSystem)}));
      return kExitUsage;
    }
    crs = CrsTextOf(*definition, commandLine.crsFormat);
  }
  if (!crs.error.empty()) {
    PrintMessage(crs.error);
    return kExitFileFailed;
  }
  out.Print(crs.text);
  return kExitConverted;
}

// Converting: records are not listed (so a large file converts on every processor);
// the output path goes to standard output, warnings and failures to standard error.
class ConsoleView : public JobView {
 public:
  explicit ConsoleView(StandardOutput& out) : out_(out) {}
  bool ListsRecordRows() const override { return false; }
  void ClearRecordRows() override {}
  void AddRecordRow(std::int64_t, std::string_view, std::string_view, std::string_view,
                    std::string_view, std::optional<std::string_view>) override {}
  void ShowReport(const JobReport& report) override {
    suspect_ = !report.Empty();
    for (const std::string& message :
         report.Messages(ZoneName(settings_->zone), ReportStyleOf(*settings_))) {
      PrintMessage(std::string(InputNameInMessages(settings_->inputPath)) +
                   ": warning: " + message);
    }
  }
  void ShowOutputPath(std::string_view path) override { out_.PrintLine(path); }
  void ShowFailure(std::string_view message) override { PrintMessage(message); }

  // Starts a job on `settings`, which must stay unchanged until it ends.
  void StartJob(const JobSettings& settings) {
    settings_ = &settings;
    suspect_ = false;
  }
  // Whether the last job's report held suspect records.
  bool suspect() const { return suspect_; }

 private:
  StandardOutput& out_;
  const JobSettings* settings_ = nullptr;
  bool suspect_ = false;
};

// Previewing: keeps the rows to print them as a table.
class PreviewTable : public JobView {
 public:
  void ClearRecordRows() override { rows_.clear(); }
  void AddRecordRow(std::int64_t, std::string_view identifier, std::string_view x,
                    std::string_view y, std::string_view z,
                    std::optional<std::string_view> extraFields) override {
    std::string fields(extraFields.value_or(std::string_view()).substr(0, kPreviewFieldsWidth));
    if (extraFields && extraFields->size() > kPreviewFieldsWidth) fields += "...";
    rows_.push_back(
        {std::string(identifier), std::string(x), std::string(y), std::string(z), fields});
  }
  void ShowOutputPath(std::string_view) override {}
  void ShowFailure(std::string_view message) override { PrintMessage(message); }

  // The window's list columns, each as wide as its widest cell.
  void Print(StandardOutput& out) const {
    using Row = std::array<std::string, 5>;
    const Row headers = {"ID", "X(Long)", "Y(Lat)", "Z(h)", "Fields"};
    std::array<std::size_t, 5> widths{};
    auto widen = [&](const Row& row) {
      for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    };
    widen(headers);
    for (const Row& row : rows_) widen(row);
    auto print = [&](const Row& row) {
      std::string line;
      for (std::size_t c = 0; c < row.size(); ++c) {
        line += row[c];
        if (c + 1 < row.size()) line.append(widths[c] - row[c].size() + 2, ' ');
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out.PrintLine(line);
    };
    print(headers);
    for (const Row& row : rows_) print(row);
  }

 private:
  std::vector<std::array<std::string, 5>> rows_;
};

// The message for the standard input as an input when it was closed: read as /dev/null
// it would give an empty output and no word of why.
std::string ClosedStandardInputMessage() {
  return FormatText("Cannot open input file \"%s\": %s",
                    {kStandardInputName, std::strerror(EBADF)});
}

int Preview(const CommandLine& commandLine, StandardOutput& out, bool standardInputClosed) {
  int status = kExitConverted;
  PreviewTable table;
  for (std::size_t i = 0; i < commandLine.inputs.size(); ++i) {
    const std::string& input = commandLine.inputs[i];
    if (commandLine.inputs.size() > 1) {
      if (i > 0) out.Print("\n");
      out.PrintLine(input + ":");
    }
    JobSettings settings = commandLine.settings;
    settings.inputPath = input;
    std::string failure;
    if (standardInputClosed && IsStandardInputName(input)) {
      failure = ClosedStandardInputMessage();
    } else if (PreviewRecords(settings, table, failure)) {
      failure.clear();
    }
    if (!failure.empty()) {
      out.Flush();
      PrintMessage(failure);
      status = kExitFileFailed;
      continue;
    }
    table.Print(out);
  }
  return status;
}

// The output file of each input of the run, in the inputs' order: empty for the
// standard output.
std::vector<std::string> OutputsOf(const CommandLine& commandLine) {
  if (commandLine.output) {
    return {*commandLine.output == "-" ? std::string() : *commandLine.output};
  }
  std::vector<std::string> outputs;
  JobSettings settings = commandLine.settings;
  for (const std::string& input : commandLine.inputs) {
    settings.inputPath = input;
    outputs.push_back(OutputPathOf(settings));
  }
  return outputs;
}

int Convert(const CommandLine& commandLine, StandardOutput& out, bool standardInputClosed) {
  const std::vector<std::string> outputs = OutputsOf(commandLine);
  if (const auto clash = FindOutputOverInput(outputs, commandLine.inputs)) {
    PrintMessage(
        FormatText("output file \"%s\" would replace input file \"%s\" of the same run; "
                   "nothing was converted",
                   {clash->output, clash->input}));
    return kExitUsage;
  }
  if (const auto shared = FindSharedOutput(outputs, commandLine.inputs)) {
    PrintMessage(FormatText(
        "input files \"%s\" and \"%s\" would both be written to \"%s\"; nothing was converted",
        {shared->firstInput, shared->secondInput, shared->output}));
    return kExitUsage;
  }
  // A KML or GeoJSON document is one whole: two on the standard output one after the
  // other make a stream no reader takes.
  const auto toStandardOutput = std::count(outputs.begin(), outputs.end(), std::string());
  if (IsLayerFormat(commandLine.settings.outputFormat) && toStandardOutput > 0) {
    PrintMessage(FormatText(
        "--format %s is written to files only, not to the standard output; name a file (-o) "
        "or a folder (--output-dir)",
        {kFormatNames[static_cast<std::size_t>(commandLine.settings.outputFormat)]}));
    return kExitUsage;
  }
  if (commandLine.settings.outputFormat != OutputFormat::kCsv && toStandardOutput > 1) {
    PrintMessage(FormatText(
        "--format %s writes one document per input, and %d inputs would go to the standard "
        "output; convert them one at a time, or name files (--output-dir)",
        {kFormatNames[static_cast<std::size_t>(commandLine.settings.outputFormat)],
         static_cast<long long>(toStandardOutput)}));
    return kExitUsage;
  }
  for (const std::string& note : OptionsWithoutEffect(commandLine)) PrintMessage(note);
  // A transformation of low or unknown accuracy is named once for the run.
  const JobEpsgEnds epsg = EpsgEndsOf(commandLine.settings);
  for (const auto* step : {&epsg.ends.source, &epsg.ends.target}) {
    if (*step) {
      const std::string warning = LowAccuracyWarning(**step);
      if (!warning.empty()) PrintMessage("warning: " + warning);
    }
  }
  bool fileFailed = false;
  bool suspect = false;
  ConsoleView view(out);
  JobSettings settings = commandLine.settings;
  for (const std::string& input : commandLine.inputs) {
    settings.inputPath = input;
    view.StartJob(settings);
    if (standardInputClosed && IsStandardInputName(input)) {
      out.Flush();
      PrintMessage(ClosedStandardInputMessage());
      fileFailed = true;
      continue;
    }
    bool converted = false;
    if (!commandLine.output && !IsStreamInput(input)) {
      converted = RunConvertJob(settings, view);
    } else if (!commandLine.output || *commandLine.output == "-") {
      out.Flush();
      converted = RunConvertJobToStandardOutput(settings, view);
    } else {
      converted = RunConvertJobTo(settings, view, *commandLine.output);
    }
    // A reader of the paths that has gone away stops no conversion.
    out.Flush();
    if (!converted && settings.strict && view.suspect()) {
      suspect = true;
    } else if (!converted) {
      fileFailed = true;
    }
  }
  return fileFailed ? kExitFileFailed : suspect ? kExitSuspect : kExitConverted;
}

// Runs the action; output that did not reach the standard output is reported at
// the end, once every file is converted.
int Run(const CommandLine& commandLine, StandardOutput& out, bool standardInputClosed) {
  switch (commandLine.action) {
    case CliAction::kHelp:
      out.Print(UsageText());
      return kExitConverted;
    case CliAction::kVersion:
      out.PrintLine(FormatText("%s %s", {kProgram, TANJOVA_VERSION}));
      return kExitConverted;
    case CliAction::kList:
      PrintLists(out);
      return kExitConverted;
    case CliAction::kExplain:
      return commandLine.asProj ? ExplainAsProj(commandLine.settings, out)
                                : Explain(commandLine.settings, out);
    case CliAction::kPrintCrs:
      return PrintCrs(commandLine, out);
    case CliAction::kPreview:
      return Preview(commandLine, out, standardInputClosed);
    case CliAction::kConvert:
      break;
  }
  return Convert(commandLine, out, standardInputClosed);
}

}  // namespace

}  // namespace tanjova

int main(int argc, char** argv) {
  using namespace tanjova;
  const bool standardInputClosed = StandardOutput::KeepStandardDescriptors();
  // Beyond a file size limit (ulimit -f) a write then fails and is reported like any
  // other, instead of the signal ending the process with its temporary file left;
  // likewise a write to a pipe whose reader has gone.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  InstallSignalCleanup();
  const ParsedCommandLine parsed =
      ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    PrintMessage(parsed.error);
    return kExitUsage;
  }
  StandardOutput out;
  int status = Run(parsed.commandLine, out, standardInputClosed);
  if (!out.Flush()) {
    PrintMessage(FormatText("Cannot write to standard output: %s", {std::strerror(out.error())}));
    // A failed write, as of an output file, outranks --strict's suspect records.
    if (status == kExitConverted || status == kExitSuspect) status = kExitFileFailed;
  }
  return status;
}
