#include "cli/command_line.h"

#include <charconv>
#include <string_view>

#include "job/job_settings.h"
#include "job/text_format.h"
#include "routes/conversion_context.h"
#include "routes/projections.h"
#include "routes/zones.h"

namespace {

// Seconds and grid values take this many decimals at most.
constexpr int kMaxDecimals = 20;

struct OptionInfo {
  std::string_view longName;
  char shortName;  // 0 for none
  bool takesValue;
};

constexpr OptionInfo kOptions[] = {
    {"from", 'f', true},        {"to", 't', true},     {"negeri", 'n', true},
    {"datum", 'd', true},       {"header", 0, true},   {"columns", 0, true},
    {"use-height", 'z', false}, {"dms", 0, false},     {"sec-decimals", 0, true},
    {"xy-decimals", 0, true},   {"output", 'o', true}, {"preview", 0, false},
    {"list", 0, false},         {"help", 'h', false},  {"version", 0, false},
};

std::string OptionList() {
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

// The list entry that `name` names, letter case ignored.
template <typename Names>
std::optional<std::string_view> FindName(const Names& names, std::string_view name) {
  for (std::string_view entry : names) {
    if (EqualsIgnoringCase(entry, name)) return entry;
  }
  return std::nullopt;
}

// A whole decimal integer, with an optional sign and nothing else.
std::optional<int> ReadInteger(std::string_view text) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

class Parser {
 public:
  Parser(CommandLine& commandLine, std::string& error) : cl_(commandLine), error_(error) {}

  bool Apply(std::string_view name, std::string_view value) {
    if (name == "from" || name == "to") return SetProjection(name, value);
    if (name == "negeri") return SetZone(value);
    if (name == "datum") return SetDatum(value);
    if (name == "header") return SetWhole(value, "--header", 0, &g_settings.headerLines);
    if (name == "columns") return SetColumns(value);
    if (name == "use-height") g_settings.useHeight = true;
    if (name == "dms") g_settings.dmsOutput = true;
    if (name == "sec-decimals") {
      return SetWhole(value, "--sec-decimals", 0, &g_settings.secondsDecimals, kMaxDecimals);
    }
    if (name == "xy-decimals") {
      return SetWhole(value, "--xy-decimals", 0, &g_settings.xyDecimals, kMaxDecimals);
    }
    if (name == "output") cl_.output = std::string(value);
    if (name == "preview") cl_.action = CliAction::kPreview;
    if (name == "list") cl_.action = CliAction::kList;
    return true;
  }

 private:
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  bool SetProjection(std::string_view option, std::string_view value) {
    const auto name = FindName(kProjectionNames, value);
    if (!name) {
      return Fail(FormatText("unknown projection \"%s\" for --%s; the projections are: %s",
                             {value, option, QuotedNames(kProjectionNames)}));
    }
    if (option == "from") {
      SetSourceProjection(*name);
    } else {
      SetTargetProjection(*name);
    }
    return true;
  }

  bool SetZone(std::string_view value) {
    const auto name = FindName(kZoneNames, value);
    if (!name) {
      return Fail(FormatText("unknown zone \"%s\" for --negeri; the zones are: %s",
                             {value, QuotedNames(kZoneNames)}));
    }
    SetStateName(*name);
    return true;
  }

  bool SetDatum(std::string_view value) {
    const auto year = ReadInteger(value);
    if (!year || (*year != 2000 && *year != 2009)) {
      return Fail(FormatText("bad --datum \"%s\"; the datum years are 2000 and 2009", {value}));
    }
    g_settings.datumYear = *year;
    g_settings.datumChoice = *year == 2000 ? 0 : 1;
    return true;
  }

  bool SetWhole(std::string_view value, std::string_view option, int lowest, int* field,
                int highest = 0) {
    const auto number = ReadInteger(value);
    const bool bounded = highest > 0;
    if (!number || *number < lowest || (bounded && *number > highest)) {
      return Fail(bounded ? FormatText("bad %s \"%s\"; it takes a whole number from %d to %d",
                                       {option, value, lowest, highest})
                          : FormatText("bad %s \"%s\"; it takes a whole number of %d or more",
                                       {option, value, lowest}));
    }
    *field = *number;
    return true;
  }

  bool SetColumns(std::string_view value) {
    int columns[4] = {};
    std::string_view rest = value;
    for (int i = 0; i < 4; ++i) {
      const std::size_t comma = rest.find(',');
      const std::string_view piece = rest.substr(0, comma);
      const auto number = ReadInteger(piece);
      const bool last = i == 3;
      if (!number || *number < 1 || (last != (comma == std::string_view::npos))) {
        return Fail(FormatText(
            "bad --columns \"%s\"; it takes the field numbers of the identifier, X, Y and Z, "
            "each 1 or more, as I,X,Y,Z (for example 1,2,3,4)",
            {value}));
      }
      columns[i] = *number;
      if (!last) rest.remove_prefix(comma + 1);
    }
    g_settings.idColumn = columns[0];
    g_settings.xColumn = columns[1];
    g_settings.yColumn = columns[2];
    g_settings.zColumn = columns[3];
    return true;
  }

  CommandLine& cl_;
  std::string& error_;
};

const OptionInfo* FindLong(std::string_view name) {
  for (const OptionInfo& option : kOptions) {
    if (option.longName == name) return &option;
  }
  return nullptr;
}

const OptionInfo* FindShort(char name) {
  for (const OptionInfo& option : kOptions) {
    if (option.shortName != 0 && option.shortName == name) return &option;
  }
  return nullptr;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& arguments, CommandLine& commandLine,
                      std::string& error) {
  Parser parser(commandLine, error);
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      if (argument == "-") {
        error = "reading points from standard input is not supported; name a file";
        return false;
      }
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
      std::string_view name = argument.substr(2);
      const std::size_t equals = name.find('=');
      if (equals != std::string_view::npos) {
        value = name.substr(equals + 1);
        name = name.substr(0, equals);
        shown = argument.substr(0, equals + 2);
      }
      option = FindLong(name);
    } else {
      option = FindShort(argument[1]);
      shown = argument.substr(0, 2);
      if (argument.size() > 2) value = argument.substr(2);
    }
    if (option == nullptr) {
      error = FormatText("unknown option \"%s\"; the options are: %s", {shown, OptionList()});
      return false;
    }
    if (option->takesValue && !value) {
      if (i + 1 == arguments.size()) {
        error = FormatText("option %s needs a value; see --help", {shown});
        return false;
      }
      value = arguments[++i];
    } else if (!option->takesValue && value) {
      error = FormatText("option %s takes no value; see --help", {shown});
      return false;
    }
    if (option->longName == "help") {
      commandLine.action = CliAction::kHelp;
      return true;
    }
    if (option->longName == "version") {
      commandLine.action = CliAction::kVersion;
      return true;
    }
    if (!parser.Apply(option->longName, value.value_or(std::string_view()))) return false;
  }
  if (commandLine.action == CliAction::kList) return true;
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
  return true;
}

const char* UsageText() {
  return R"(Usage: tanjova-convert [OPTIONS] FILE...
Converts files of survey points between the projections and datums of Peninsular
Malaysia. Each FILE is comma-separated text, one point per line; the output is
written beside it, named after it with a suffix for the target projection, and
its path is printed.

  -f, --from NAME        source projection            (default "WGS84")
  -t, --to NAME          target projection            (default "Cassini-Soldner Geocentric")
  -n, --negeri NAME      state zone                   (default "Pulau Pinang")
  -d, --datum YEAR       2000 or 2009                 (default 2009)
      --header N         lines skipped at the top     (default 0)
      --columns I,X,Y,Z  field numbers, from 1        (default 1,2,3,4)
  -z, --use-height       pass the Z field as the height (default: height 0)
      --dms              latitude and longitude as degrees, minutes and seconds
      --sec-decimals N   decimals of the seconds      (default 4; 0 to 20)
      --xy-decimals N    decimals of grid values      (default 7; 0 to 20)
  -o, --output PATH      output file ("-" for standard output); one input only
      --preview          print the first five records as the window's preview shows them
      --list             print the projection names, the zone names and the supported pairs
  -h, --help             this text
      --version          the program's version

Names are matched without regard to letter case. Lines starting with "#" are
copied to the output; lines of fewer than four fields are passed over.
Exit status: 0 when every file converted, 1 when a file could not be read or
written (the other files are still converted), 2 for a usage error.
)";
}
