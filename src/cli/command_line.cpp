/*
 * Parses the arguments of tanjova-convert into a CommandLine and builds its usage text, both from
 * the one table kOptions. ParseCommandLine first runs ReadArguments, which splits each argument
 * into an option and its value and hands them to Parser::Apply. Apply writes into the
 * CommandLine's settings and records which options were given. CheckCombination then applies the
 * rules that span several options and inputs, and last the EPSG ends are checked. The first
 * failure leaves its message in the caller's error string and stops parsing. OptionsWithoutEffect
 * runs separately and turns given options that the chosen target or format ignores into notes.
 */
#include "cli/command_line.h"

#include <array>
#include <string_view>

#include "epsg/epsg_system.h"
#include "epsg/epsg_database.h"
#include "files/output_name.h"
#include "files/standard_input.h"
#include "formats/point_file_layout.h"
#include "job/epsg_ends.h"
#include "routes/catalogue.h"
#include "routes/route.h"
#include "routes/system_definitions.h"
#include "routes/zones.h"
#include "text/integer_text.h"
#include "text/text_format.h"

namespace tanjova {

namespace {

// Every option of tanjova-convert, defined once: the parser and the usage text
// both come from this table.
enum class Option {
  // Each kOptions row names one of these, and Parser::Apply switches on it.
  kFrom,
  kTo,
  kNegeri,
  kDatum,
  kHeader,
  kColumns,
  kUseHeight,
  kDms,
  kSecDecimals,
  kXyDecimals,
  kDegDecimals,
  kStrict,
  kWriteHeader,
  kComments,
  kPrj,
  kDelimiter,
  kDecimalSeparator,
  kEncoding,
  kFormat,
  kOutput,
  kOutputDir,
  kPreview,
  kList,
  kExplain,
  kAsProj,
  kPrintCrs,
  kCrsFormat,
  kHelp,
  kVersion,
};

// One row of kOptions. FindLong matches longName exactly, with letter case counting. An empty
// valueName makes the option a flag, and ReadArguments then refuses a value for it.
struct OptionInfo {
  Option option;
  std::string_view longName;
  char shortName;              // 0 for none
  std::string_view valueName;  // the value in the usage text; empty for an option without one
  std::string_view help;
  std::string_view note;  // shown in parentheses after the help (a default, a range); may be empty
};

// clang-format off
constexpr OptionInfo kOptions[] = {
    {Option::kFrom,         "from",         'f', "NAME",
     "source projection", "default \"WGS84\""},
    {Option::kTo,           "to",           't', "NAME",
     "target projection", "default \"Cassini-Soldner Geocentric\""},
    {Option::kNegeri,       "negeri",       'n', "NAME",
     "state zone", "default \"Pulau Pinang\""},
    {Option::kDatum,        "datum",        'd', "YEAR",
     "2000 or 2009", "default 2009"},
    {Option::kHeader,       "header",       0,   "N",
     "lines skipped at the top", "default 0"},
    {Option::kColumns,      "columns",      0,   "I,X,Y,Z",
     "field numbers, from 1", "default 1,2,3,4"},
    {Option::kUseHeight,    "use-height",   'z', "",
     "pass the Z field as the height", "default: height 0"},
    {Option::kDms,          "dms",          0,   "",
     "latitude and longitude as degrees, minutes and seconds", ""},
    {Option::kSecDecimals,  "sec-decimals", 0,   "N",
     "decimals of the seconds", "default 4; 0 to 20; zeros beyond 7"},
    {Option::kXyDecimals,   "xy-decimals",  0,   "N",
     "decimals of grid values", "default 7; 0 to 20"},
    {Option::kDegDecimals,  "deg-decimals", 0,   "N",
     "decimals of decimal degrees", "default 7; 0 to 20"},
    {Option::kStrict,       "strict",       0,   "",
     "suspect records fail the file: no output, exit 3", ""},
    {Option::kWriteHeader,  "write-header", 0,   "",
     "a first line naming the columns", "CSV"},
    {Option::kComments,     "comments",     0,   "WHAT",
     "keep or drop the lines starting with \"#\"", "default keep"},
    {Option::kPrj,          "prj",          0,   "",
     "write NAME.prj, the target's definition, beside each output", "CSV"},
    {Option::kDelimiter,    "delimiter",    0,   "NAME",
     "comma, semicolon, tab or space", "default comma"},
    {Option::kDecimalSeparator, "decimal-separator", 0, "NAME",
     "point or comma, in and out", "default point"},
    {Option::kEncoding,     "encoding",     0,   "NAME",
     "the input's: auto, utf-8, latin-1", "default auto"},
    {Option::kFormat,       "format",       0,   "NAME",
     "csv, kml, geojson, gpkg, shp, dxf or xlsx", "default csv"},
    {Option::kOutput,       "output",       'o', "PATH",
     "output file (\"-\" for standard output); one input only", ""},
    {Option::kOutputDir,    "output-dir",   0,   "DIR",
     "write the outputs in DIR instead of beside each input", ""},
    {Option::kPreview,      "preview",      0,   "",
     "print the first five records as the window's preview shows them", ""},
    {Option::kList,         "list",         0,   "",
     "print the projection names, the zone names and the tree of conversions", ""},
    {Option::kExplain,      "explain",      0,   "",
     "print the steps from --from to --to with their definitions", ""},
    {Option::kAsProj,       "as-proj",      0,   "",
     "with --explain: the steps as a PROJ pipeline for cct", ""},
    {Option::kPrintCrs,     "print-crs",    0,   "NAME",
     "print the definition of a projection or EPSG system (-n, -d: zone, year)", ""},
    {Option::kCrsFormat,    "crs-format",   0,   "NAME",
     "wkt2, esri, proj or projjson", "default wkt2"},
    {Option::kHelp,         "help",         'h', "",
     "this text", ""},
    {Option::kVersion,      "version",      0,   "",
     "the program's version", ""},
};
// clang-format on

std::string OptionList() {
  // Joins every option for the unknown-option message, for example "-f/--from, -t/--to,
  // -n/--negeri, -d/--datum, --header, ...".
  std::string text;
  for (const OptionInfo& option : kOptions) {
    if (!text.empty()) text += ", ";
    if (option.shortName != 0) {
      text += '-';
      text += option.shortName;
      text += '/';
    }
    text += "--";
    text += option.longName;
  }
  return text;
}

// Quotes each name and separates them with commas, for example {"keep", "drop"} gives "keep",
// "drop" in double quotes; it takes any range whose elements convert to string_view.
template <typename Names>
std::string QuotedNames(const Names& names) {
  std::string text;
  for (std::string_view name : names) {
    if (!text.empty()) text += ", ";
    text += '"';
    text += name;
    text += '"';
  }
  return text;
}

// Holds references into the CommandLine and into the caller's error string, so it must not outlive
// either. Each Apply writes straight into them, so a later option of the same kind overrides an
// earlier one. A failing option leaves the options before it applied.
class Parser {
 public:
  Parser(CommandLine& commandLine, std::string& error)
      : cl_(commandLine), settings_(commandLine.settings), error_(error) {}

  // Returns false only after Fail has stored the message; flags arrive with an empty value.
  bool Apply(const OptionInfo& info, std::string_view value) {
    switch (info.option) {
      case Option::kFrom:
      case Option::kTo:
        return SetProjection(info, value);
      case Option::kNegeri:
        return SetZone(value);
      case Option::kDatum:
        return SetDatum(value);
      case Option::kHeader:
        return SetWhole(value, "--header", 0, &settings_.headerLines);
      case Option::kColumns:
        return SetColumns(value);
      case Option::kUseHeight:
        settings_.useHeight = true;
        // The given flags record that the option appeared on the command line, which lets
        // OptionsWithoutEffect tell it from a default.
        cl_.given.useHeight = true;
        return true;
      case Option::kDms:
        settings_.dmsOutput = true;
        cl_.given.dms = true;
        return true;
      case Option::kSecDecimals:
        // The flag is set before the value is checked; on a bad value parsing stops anyway.
        cl_.given.secondsDecimals = true;
        return SetWhole(value, "--sec-decimals", 0, &settings_.secondsDecimals, kMostDecimals);
      case Option::kXyDecimals:
        cl_.given.xyDecimals = true;
        return SetWhole(value, "--xy-decimals", 0, &settings_.xyDecimals, kMostDecimals);
      case Option::kDegDecimals:
        cl_.given.degreeDecimals = true;
        return SetWhole(value, "--deg-decimals", 0, &settings_.degreeDecimals, kMostDecimals);
      case Option::kStrict:
        settings_.strict = true;
        return true;
      case Option::kWriteHeader:
        settings_.writeHeader = true;
        return true;
      case Option::kComments: {
        constexpr std::array<std::string_view, 2> kCommentChoices = {"keep", "drop"};
        // The index into kCommentChoices: 0 keeps the comment lines, 1 drops them.
        int choice = 0;
        if (!SetChoice(value, "--comments", kCommentChoices, &choice)) return false;
        settings_.dropComments = choice == 1;
        return true;
      }
      case Option::kPrj:
        settings_.writePrj = true;
        return true;
      case Option::kDelimiter:
        return SetChoice(value, "--delimiter", kDelimiterNames, &settings_.delimiter);
      case Option::kDecimalSeparator:
        return SetChoice(value, "--decimal-separator", kDecimalSeparatorNames,
                         &settings_.decimalSeparator);
      case Option::kEncoding:
        return SetChoice(value, "--encoding", kEncodingNames, &settings_.encoding);
      case Option::kFormat:
        return SetChoice(value, "--format", kFormatNames, &settings_.outputFormat);
      case Option::kOutput:
        // "--output=" reaches here with an empty value.
        if (value.empty()) return Fail("empty --output; name a file, or \"-\" for standard output");
        cl_.output = std::string(value);
        return true;
      case Option::kOutputDir:
        if (value.empty()) return Fail("empty --output-dir; name a folder");
        // The test is made on "DIR/.", a path inside the folder.
        if (IsSystemFolderPath(std::string(value) + "/.")) {
          return Fail(FormatText(
              "--output-dir \"%s\" lies in /dev or /proc; name a folder of files", {value}));
        }
        settings_.outputDir = std::string(value);
        return true;
      case Option::kPreview:
        cl_.action = CliAction::kPreview;
        return true;
      case Option::kList:
        cl_.action = CliAction::kList;
        return true;
      case Option::kExplain:
        cl_.action = CliAction::kExplain;
        return true;
      case Option::kAsProj:
        cl_.asProj = true;
        return true;
      case Option::kPrintCrs: {
        // An EPSG name is looked up at once, so an unknown or unusable code fails here with the
        // lookup's own error.
        if (const std::optional<int> code = EpsgCodeFromName(value)) {
          const EpsgLookup lookup = EpsgDatabase(EpsgName(*code)).LookUp(*code);
          if (!lookup.system) return Fail("--print-crs: " + lookup.error);
          cl_.action = CliAction::kPrintCrs;
          cl_.printedEpsg = *code;
          return true;
        }
        const std::optional<SystemId> system = SystemFromName(value);
        if (!system) {
          return Fail(FormatText(
              "unknown projection \"%s\" for --print-crs; the projections are: %s, or EPSG:NNNN",
              {value, QuotedNames(kSystemNames)}));
        }
        cl_.action = CliAction::kPrintCrs;
        cl_.printedSystem = *system;
        // Cleared so that a named projection given after an EPSG one is the one printed, since a
        // nonzero printedEpsg selects the EPSG system.
        cl_.printedEpsg = 0;
        return true;
      }
      case Option::kCrsFormat:
        return SetChoice(value, "--crs-format", kCrsFormatNames, &cl_.crsFormat);
      case Option::kHelp:
        cl_.action = CliAction::kHelp;
        return true;
      case Option::kVersion:
        cl_.action = CliAction::kVersion;
        return true;
    }
    // Reached only for a value outside the enum's cases.
    return true;
  }

 private:
  // Returns false so that callers can write "return Fail(...)".
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  // Serves both --from and --to, and the option picks the end. An EPSG system stores its node as
  // the end's SystemId and records its code and grid. A named system clears the EPSG choice to
  // code 0, which is how SourceName, TargetName and the profile tell the two apart.
  bool SetProjection(const OptionInfo& info, std::string_view value) {
    const bool from = info.option == Option::kFrom;
    EpsgChoice& epsg = from ? settings_.sourceEpsg : settings_.targetEpsg;
    if (const std::optional<int> code = EpsgCodeFromName(value)) {
      const EpsgLookup lookup = EpsgDatabase(EpsgName(*code)).LookUp(*code);
      if (!lookup.system) return Fail(FormatText("--%s: %s", {info.longName, lookup.error}));
      (from ? settings_.source : settings_.target) = lookup.system->node;
      epsg = {*code, lookup.system->grid};
      return true;
    }
    const std::optional<SystemId> system = SystemFromName(value);
    if (!system) {
      return Fail(
          FormatText("unknown projection \"%s\" for --%s; the projections are: %s, or EPSG:NNNN",
                     {value, info.longName, QuotedNames(kSystemNames)}));
    }
    (from ? settings_.source : settings_.target) = *system;
    epsg = {};
    return true;
  }

  bool SetZone(std::string_view value) {
    const int zone = StateIndexFromName(value);
    // StateIndexFromName gives 0 for a name it does not know; real zones count from 1.
    if (zone == 0) {
      return Fail(FormatText("unknown zone \"%s\" for --negeri; the zones are: %s",
                             {value, QuotedNames(kZoneNames)}));
    }
    settings_.zone = zone;
    return true;
  }

  bool SetDatum(std::string_view value) {
    const auto year = ReadWholeNumber(value);
    // Both "2005" and "abc" fail here.
    if (!year || (*year != 2000 && *year != 2009)) {
      return Fail(FormatText("bad --datum \"%s\"; the datum years are 2000 and 2009", {value}));
    }
    settings_.datumYear = *year;
    return true;
  }

  // One of `names` (letter case ignored) into `field`, an enum in the names' order.
  template <typename Enum, std::size_t N>
  bool SetChoice(std::string_view value, std::string_view option,
                 const std::array<std::string_view, N>& names, Enum* field) {
    // The index i is cast to Enum, so `names` must list the enum's values in order. Letter case is
    // ignored, so "TAB" matches "tab".
    for (std::size_t i = 0; i < N; ++i) {
      if (EqualsIgnoringCase(names[i], value)) {
        *field = static_cast<Enum>(i);
        return true;
      }
    }
    return Fail(
        FormatText("bad %s \"%s\"; it takes one of: %s", {option, value, QuotedNames(names)}));
  }

  bool SetWhole(std::string_view value, std::string_view option, int lowest, int* field,
                int highest = kMostWholeSetting) {
    const auto number = ReadWholeNumber(value);
    // The message names the range, for example "from 0 to 20" when highest is 20.
    if (!number || *number < lowest || *number > highest) {
      return Fail(FormatText("bad %s \"%s\"; it takes a whole number from %d to %d",
                             {option, value, lowest, highest}));
    }
    *field = *number;
    return true;
  }

  // Takes exactly four comma-separated whole numbers of at least 1; each of the first three must
  // be followed by a comma and the fourth must not. For "1,2,3" the third piece has no comma while
  // it is not the last, so it fails. For "1,2,3,4,5" the fourth piece is followed by a comma, so
  // it fails too.
  bool SetColumns(std::string_view value) {
    int columns[4] = {};
    std::string_view rest = value;
    for (int i = 0; i < 4; ++i) {
      const std::size_t comma = rest.find(',');
      const std::string_view piece = rest.substr(0, comma);
      const auto number = ReadWholeNumber(piece);
      const bool last = i == 3;
      if (!number || *number < 1 || (last != (comma == std::string_view::npos))) {
        return Fail(FormatText(
            "bad --columns \"%s\"; it takes the field numbers of the identifier, X, Y and Z, "
            "each from 1 to %d, as I,X,Y,Z (for example 1,2,3,4)",
            {value, kMostWholeSetting}));
      }
      columns[i] = *number;
      // The last piece has no comma after it, so nothing is cut.
      if (!last) rest.remove_prefix(comma + 1);
    }
    // The settings change only after all four numbers pass, so a bad value leaves the earlier
    // columns.
    settings_.columns = {columns[0], columns[1], columns[2], columns[3]};
    return true;
  }

  CommandLine& cl_;
  JobSettings& settings_;
  std::string& error_;
};

// Exact match on the name before any '=', with letter case counting.
const OptionInfo* FindLong(std::string_view name) {
  for (const OptionInfo& option : kOptions) {
    if (option.longName == name) return &option;
  }
  return nullptr;
}

const OptionInfo* FindShort(char name) {
  for (const OptionInfo& option : kOptions) {
    // Rows without a short name (0) are passed over.
    if (option.shortName != 0 && option.shortName == name) return &option;
  }
  return nullptr;
}

}  // namespace

// Yields notes only and never fails the command line. Options that only switch a setting on,
// --write-header and --prj, are read from the settings, since Parser sets them only when they are
// given.
std::vector<std::string> OptionsWithoutEffect(const CommandLine& commandLine) {
  const JobSettings& settings = commandLine.settings;
  const bool gridTarget = TargetIsGrid(settings);
  const std::string target = TargetName(settings);
  std::vector<std::string> notes;
  // For example, --xy-decimals with -t WGS84 gives this note, since a latitude and longitude
  // target is not a grid.
  if (commandLine.given.xyDecimals && !gridTarget) {
    notes.push_back(
        FormatText("--xy-decimals has no effect: %s is written as latitude and longitude (decimal "
                   "degrees take --deg-decimals)",
                   {target}));
  }
  if (commandLine.given.degreeDecimals && gridTarget) {
    notes.push_back(FormatText(
        "--deg-decimals has no effect: %s is a grid (it takes --xy-decimals)", {target}));
  } else if (commandLine.given.degreeDecimals && settings.dmsOutput) {
    notes.push_back("--deg-decimals has no effect with --dms (the seconds take --sec-decimals)");
  }
  if (commandLine.given.dms && gridTarget) {
    notes.push_back(FormatText("--dms has no effect: %s is a grid", {target}));
  } else if (commandLine.given.dms && settings.outputFormat != OutputFormat::kCsv &&
             settings.outputFormat != OutputFormat::kXlsx) {
    notes.push_back(FormatText("--dms has no effect: --format %s holds decimal degrees",
                               {kFormatNames[static_cast<std::size_t>(settings.outputFormat)]}));
  }
  // The seconds decimals matter only under the same conditions in which --dms takes effect: a
  // latitude and longitude target written as CSV or XLSX.
  if (commandLine.given.secondsDecimals &&
      !(settings.dmsOutput && !gridTarget &&
        (settings.outputFormat == OutputFormat::kCsv ||
         settings.outputFormat == OutputFormat::kXlsx))) {
    notes.push_back(
        "--sec-decimals has no effect without --dms to a latitude and longitude target");
  }
  const bool csv = settings.outputFormat == OutputFormat::kCsv;
  if (settings.writeHeader && !csv) {
    notes.push_back("--write-header has no effect: the map formats name their fields");
  }
  // The order matters: map formats first, then any other format that is not CSV, then a CSV output
  // whose target has no definition, with WhyNoDefinition giving the reason.
  if (settings.writePrj && IsMapFormat(settings.outputFormat)) {
    notes.push_back("--prj has no effect: the map formats hold WGS84 by definition");
  } else if (settings.writePrj && !csv) {
    notes.push_back(FormatText("--prj has no effect: --format %s %s",
                               {kFormatNames[static_cast<std::size_t>(settings.outputFormat)],
                                settings.outputFormat == OutputFormat::kDxf ||
                                        settings.outputFormat == OutputFormat::kXlsx
                                    ? "holds no coordinate system"
                                    : "holds the definition itself"}));
  } else if (settings.writePrj && !WhyNoDefinition(settings.target).empty()) {
    notes.push_back(
        FormatText("--prj: no .prj is written: %s", {WhyNoDefinition(settings.target)}));
  }
  const std::optional<Route> route =
      Route::Find(settings.source, settings.target, settings.zone, settings.datumYear);
  // With no route between the two ends, no height note is made.
  if (commandLine.given.useHeight && route && !route->UsesPointHeight()) {
    notes.push_back(
        FormatText("--use-height has no effect: %s to %s passes no height to a datum "
                   "shift (see --help)",
                   {SourceName(settings), target}));
  }
  return notes;
}

namespace {

// Each option with its value, in the order given; the inputs. False with the message in
// `error` at the first option that is not one, lacks its value or has a bad one.
bool ReadArguments(const std::vector<std::string>& arguments, CommandLine& commandLine,
                   std::string& error) {
  Parser parser(commandLine, error);
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // A lone "-" is shorter than 2, so it stays an input, the standard input's name; after "--"
    // every argument is an input.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      commandLine.inputs.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    const OptionInfo* option = nullptr;
    std::optional<std::string_view> value;
    std::string_view shown = argument;
    if (argument[1] == '-') {
      // "--name=value" splits at the first '='. For "--header=3", equals is 6 and shown is
      // "--header", without the '='.
      std::string_view name = argument.substr(2);
      const std::size_t equals = name.find('=');
      if (equals != std::string_view::npos) {
        value = name.substr(equals + 1);
        name = name.substr(0, equals);
        shown = argument.substr(0, equals + 2);
      }
      option = FindLong(name);
    } else {
      // A short option may carry its value attached: "-fWGS84" gives "WGS84", while "-z5" fails
      // because -z takes no value.
      option = FindShort(argument[1]);
      shown = argument.substr(0, 2);
      if (argument.size() > 2) value = argument.substr(2);
    }
    if (option == nullptr) {
      error = FormatText("unknown option \"%s\"; the options are: %s", {shown, OptionList()});
      return false;
    }
    const bool takesValue = !option->valueName.empty();
    if (takesValue && !value) {
      if (i + 1 == arguments.size()) {
        error = FormatText("option %s needs a value; see --help", {shown});
        return false;
      }
      // The next argument is taken as the value even when it starts with '-', so "-o -" names the
      // standard output.
      value = arguments[++i];
    } else if (!takesValue && value) {
      error = FormatText("option %s takes no value; see --help", {shown});
      return false;
    }
    if (!parser.Apply(*option, value.value_or(std::string_view()))) return false;
    // --help and --version answer at once, whatever follows.
    if (commandLine.action == CliAction::kHelp || commandLine.action == CliAction::kVersion) {
      return true;
    }
  }
  return true;
}

// The checks across options and inputs; false with the message in `error`.
bool CheckCombination(const CommandLine& commandLine, std::string& error) {
  // Checked before the switch so that it holds for every action.
  if (commandLine.asProj && commandLine.action != CliAction::kExplain) {
    error = "--as-proj goes with --explain";
    return false;
  }
  // Help, version, list, print-crs and explain need no inputs; only convert and preview go on to
  // the checks below.
  switch (commandLine.action) {
    case CliAction::kHelp:
    case CliAction::kVersion:
    case CliAction::kList:
    case CliAction::kPrintCrs:
      return true;
    case CliAction::kExplain:
      return true;
    case CliAction::kConvert:
    case CliAction::kPreview:
      break;
  }
  const JobSettings& settings = commandLine.settings;
  if (commandLine.inputs.empty()) {
    error = "no input file; give one or more point files (see --help)";
    return false;
  }
  if (commandLine.output && commandLine.action == CliAction::kPreview) {
    error = "--preview prints to standard output and takes no --output";
    return false;
  }
  if (commandLine.output && commandLine.inputs.size() > 1) {
    error =
        "--output takes one input file only; without it each output is written beside its input";
    return false;
  }
  if (commandLine.output && !settings.outputDir.empty()) {
    error = "--output and --output-dir both name where the output goes; give one of them";
    return false;
  }
  int standardInputs = 0;
  for (const std::string& input : commandLine.inputs) {
    if (IsStandardInputName(input)) ++standardInputs;
  }
  if (standardInputs > 1) {
    error = "the standard input can be read only once; name it once among the inputs";
    return false;
  }
  if (settings.decimalSeparator == DecimalSeparator::kComma &&
      settings.delimiter == FieldDelimiter::kComma) {
    error =
        "--decimal-separator comma needs a --delimiter other than comma (semicolon, tab or "
        "space)";
    return false;
  }
  // The target must be the named WGS84 system, not an EPSG code; preview is not held to this.
  if (commandLine.action == CliAction::kConvert && IsMapFormat(settings.outputFormat) &&
      (settings.target != SystemId::kWgs84 || settings.targetEpsg.code != 0)) {
    error = FormatText("--format %s holds WGS84 longitude and latitude; convert with -t WGS84",
                       {kFormatNames[static_cast<std::size_t>(settings.outputFormat)]});
    return false;
  }
  return true;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  // A failure in ReadArguments or CheckCombination skips the EPSG check and keeps its own message.
  if (ReadArguments(arguments, parsed.commandLine, parsed.error) &&
      CheckCombination(parsed.commandLine, parsed.error)) {
    // An EPSG system that PROJ has no usable operation for is a usage error too.
    const CliAction action = parsed.commandLine.action;
    if (action != CliAction::kHelp && action != CliAction::kVersion && action != CliAction::kList) {
      // The EPSG ends' error, empty or not, becomes the result's error; print-crs, explain,
      // preview and convert all pass through this check.
      parsed.error = EpsgEndsOf(parsed.commandLine.settings).error;
    }
  }
  return parsed;
}

std::string SourceName(const JobSettings& settings) {
  // A code of 0 means a named system.
  return settings.sourceEpsg.code != 0 ? EpsgName(settings.sourceEpsg.code)
                                       : std::string(NameOf(settings.source));
}

std::string TargetName(const JobSettings& settings) {
  return settings.targetEpsg.code != 0 ? EpsgName(settings.targetEpsg.code)
                                       : std::string(NameOf(settings.target));
}

std::string UsageText() {
  // Columns of the option lines: the option from column 2, its help from column 25
  // and a note in parentheses from column 54.
  constexpr std::size_t kHelpColumn = 25;
  constexpr std::size_t kNoteColumn = 54;
  auto padTo = [](std::string& line, std::size_t column) {
    // Pads with spaces up to the column, or adds one space when the line already reaches it. "
    // -f, --from NAME" has 17 characters and gets 8 spaces to column 25, while "
    // --decimal-separator NAME" has 30 and gets one.
    line.append(line.size() < column ? column - line.size() : 1, ' ');
  };
  std::string text =
      "Usage: tanjova-convert [OPTIONS] FILE...\n"
      "Converts files of survey points between the projections and datums of Peninsular\n"
      "Malaysia. Each FILE is comma-separated text (or --delimiter), one point per line;\n"
      "the output is written beside it (or in --output-dir), named after it with a suffix\n"
      "for the target projection, and its path is printed. FILE \"-\" reads the standard\n"
      "input and writes the standard output (unless --output names a file).\n\n";
  for (const OptionInfo& option : kOptions) {
    std::string line = "  ";
    // Options without a short name get four spaces in place of "-x, " so that their long names
    // line up.
    line += option.shortName != 0 ? FormatText("-%s, ", {std::string(1, option.shortName)})
                                  : std::string("    ");
    line += "--";
    line += option.longName;
    if (!option.valueName.empty()) line.append(" ").append(option.valueName);
    padTo(line, kHelpColumn);
    line += option.help;
    if (!option.note.empty()) {
      padTo(line, kNoteColumn);
      line.append("(").append(option.note).append(")");
    }
    text += line + '\n';
  }
  text +=
      "\nNames are matched without regard to letter case. --from and --to also take an\n"
      "EPSG system as EPSG:NNNN (latitude/longitude or projected, converted by PROJ; see\n"
      "--list), for example -t EPSG:3377 (GDM2000 / Johor Grid), -f EPSG:4390 (Kertau\n"
      "1968 / Johor Grid), -t EPSG:32648 (WGS 84 / UTM zone 48N); its output ends in\n"
      "-epsgNNNN. Lines starting with \"#\" are copied to the output (unless --comments\n"
      "drop); lines of fewer than four fields are passed over. Fields may\n"
      "be quoted as spreadsheets write them (\"P1\",\"100.3\",\"5.4\",\"1\"); --delimiter\n"
      "space splits at runs of blanks and tabs and knows no quotes. Latitude and\n"
      "longitude may be read as degrees, minutes and seconds (101d30'15.25\"E,\n"
      "101:30:15.25, 101 30 15.25). The degree sign of --dms is written in the input's\n"
      "encoding, and a UTF-8 byte-order mark is kept. --format kml and geojson hold\n"
      "WGS84 longitude and latitude: they need -t WGS84. --format gpkg (GeoPackage), shp\n"
      "(Shapefile, with its .prj), dxf (a POINT and a TEXT of its identifier per record;\n"
      "no coordinate system) and xlsx (Excel) hold any target's X and Y and are written\n"
      "to files only. An input ending in .xlsx or .ods is read as its first sheet's rows.\n"
      "The height (--use-height) matters only to pairs whose path holds a datum shift\n"
      "(MRT48 - WGS84 - GDM2000), and not to Cassini-Soldner(Old) -> WGS84 and\n"
      "WGS84 -> Cassini-Soldner Geocentric, which shift at height 0.\n"
      "A number ends at blanks, a unit or a mark of degrees, minutes and seconds: a field\n"
      "with further digits after it (101,5 or 1.2.3) holds no number. --decimal-separator\n"
      "comma reads and writes numbers such as 101,5 (with --delimiter semicolon, tab or\n"
      "space). A record whose X or Y holds no number gets empty coordinate fields (\"*\"\n"
      "with --delimiter space). Suspect records (X or Y without a number, points outside\n"
      "the zone or Peninsular Malaysia, results that are no number, lines of fewer than\n"
      "four fields) are named in warnings on standard error.\n"
      "Exit status: 0 when every file converted, 1 when a file could not be read or\n"
      "written (the other files are still converted), 2 for a usage error, 3 when\n"
      "--strict found suspect records (and no file could not be read or written).\n";
  return text;
}

}  // namespace tanjova
