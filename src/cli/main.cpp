// tanjova-convert: the conversion job of the window, from the command line.

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "job/convert_job.h"
#include "job/job_settings.h"
#include "routes/graph.h"
#include "routes/projections.h"
#include "routes/route.h"
#include "routes/route_explanation.h"
#include "routes/zones.h"

namespace {

constexpr std::string_view kProgram = "tanjova-convert";

// Exit statuses.
constexpr int kExitConverted = 0;
constexpr int kExitFileFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitSuspect = 3;  // --strict: suspect records, no output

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

void PrintLists() {
  std::puts("Projections (--from, --to):");
  for (std::string_view name : kProjectionNames) PrintLine(stdout, "  " + std::string(name));
  std::puts("Zones (--negeri):");
  for (std::string_view name : kZoneNames) PrintLine(stdout, "  " + std::string(name));
  std::puts("Every pair converts (--from -> --to, a name to itself too), along its path in");
  std::puts("this tree (--explain shows the steps of a pair):");
  for (const Edge& edge : kEdges) {
    PrintLine(stdout, "  " + std::string(NameOf(edge.a)) + " - " + std::string(NameOf(edge.b)));
  }
}

// The steps of the chosen pair; the zone and the datum year where a step needs them.
int Explain() {
  RouteFailure why = RouteFailure::kNone;
  const std::optional<Route> route =
      Route::Find(g_settings.sourceProjection, g_settings.targetProjection, g_settings.stateName,
                  g_settings.datumYear, &why);
  if (!route) {
    PrintMessage(
        why == RouteFailure::kUnknownZone
            ? UnknownZoneMessage(g_settings.stateName)
            : NoConversionMessage(g_settings.sourceProjection, g_settings.targetProjection));
    return kExitUsage;
  }
  for (const std::string& line : ExplainRoute(*route)) PrintLine(stdout, line);
  return kExitConverted;
}

// Converting: records are not listed (so a large file converts on every processor);
// the output path goes to standard output, warnings and failures to standard error.
class ConsoleView : public JobView {
 public:
  bool ListsRecordRows() const override { return false; }
  void ClearRecordRows() override {}
  void AddRecordRow(std::int64_t, std::string_view, std::string_view, std::string_view,
                    std::string_view, std::optional<std::string_view>) override {}
  void ShowReport(const JobReport& report) override {
    suspect_ = !report.Empty();
    for (const std::string& message : report.Messages(g_settings.stateName)) {
      PrintMessage(g_settings.inputPath + ": warning: " + message);
    }
  }
  void ShowOutputPath(std::string_view path) override { PrintLine(stdout, path); }
  void ShowFailure(std::string_view message) override { PrintMessage(message); }

  // Resets what the next job's report says.
  void Reset() { suspect_ = false; }
  // Whether the last job's report held suspect records.
  bool suspect() const { return suspect_; }

 private:
  bool suspect_ = false;
};

// Previewing: keeps the rows to print them as a table.
class PreviewTable : public JobView {
 public:
  void ClearRecordRows() override { rows_.clear(); }
  void AddRecordRow(std::int64_t, std::string_view identifier, std::string_view x,
                    std::string_view y, std::string_view z,
                    std::optional<std::string_view> extraFields) override {
    rows_.push_back({std::string(identifier), std::string(x), std::string(y), std::string(z),
                     std::string(extraFields.value_or(std::string_view()))});
  }
  void ShowOutputPath(std::string_view) override {}
  void ShowFailure(std::string_view message) override { PrintMessage(message); }

  // The window's list columns, each as wide as its widest cell.
  void Print() const {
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
      PrintLine(stdout, line);
    };
    print(headers);
    for (const Row& row : rows_) print(row);
  }

 private:
  std::vector<std::array<std::string, 5>> rows_;
};

int Preview(const CommandLine& commandLine) {
  int status = kExitConverted;
  PreviewTable table;
  for (std::size_t i = 0; i < commandLine.inputs.size(); ++i) {
    const std::string& input = commandLine.inputs[i];
    if (commandLine.inputs.size() > 1) {
      if (i > 0) std::fputc('\n', stdout);
      PrintLine(stdout, input + ":");
    }
    SetInputPath(input);
    std::string failure;
    if (!PreviewRecords(table, failure)) {
      std::fflush(stdout);
      PrintMessage(failure);
      status = kExitFileFailed;
      continue;
    }
    table.Print();
  }
  return status;
}

int Convert(const CommandLine& commandLine) {
  for (const std::string& note : OptionsWithoutEffect(commandLine)) PrintMessage(note);
  bool fileFailed = false;
  bool suspect = false;
  ConsoleView view;
  for (const std::string& input : commandLine.inputs) {
    SetInputPath(input);
    view.Reset();
    bool converted = false;
    if (!commandLine.output) {
      converted = RunConvertJob(view);
    } else if (*commandLine.output == "-") {
      std::fflush(stdout);
      converted = RunConvertJobToStandardOutput(view);
    } else {
      converted = RunConvertJobTo(view, *commandLine.output);
    }
    std::fflush(stdout);
    if (!converted && g_settings.strict && view.suspect()) {
      suspect = true;
    } else if (!converted) {
      fileFailed = true;
    }
  }
  return fileFailed ? kExitFileFailed : suspect ? kExitSuspect : kExitConverted;
}

}  // namespace

int main(int argc, char** argv) {
  // Beyond a file size limit (ulimit -f) a write then fails and is reported like any
  // other, instead of the signal ending the process with its temporary file left.
  std::signal(SIGXFSZ, SIG_IGN);
  ApplyDefaultSettings();
  CommandLine commandLine;
  std::string error;
  if (!ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), commandLine, error)) {
    PrintMessage(error);
    return kExitUsage;
  }
  switch (commandLine.action) {
    case CliAction::kHelp:
      std::fputs(UsageText().c_str(), stdout);
      return kExitConverted;
    case CliAction::kVersion:
      std::printf("%s %s\n", kProgram.data(), TANJOVA_VERSION);
      return kExitConverted;
    case CliAction::kList:
      PrintLists();
      return kExitConverted;
    case CliAction::kExplain:
      return Explain();
    case CliAction::kPreview:
      return Preview(commandLine);
    case CliAction::kConvert:
      break;
  }
  return Convert(commandLine);
}
