#pragma once
// A conversion job's inputs, as a value: the command line parses one, the window builds
// one at Convert and gives its run a copy, and the job takes it as its argument. A
// default-constructed JobSettings holds the defaults both front-ends start with.

#include <limits>
#include <string>

#include "formats/point_file_layout.h"
#include "job/job_report.h"
#include "routes/catalogue.h"
#include "routes/zones.h"
#include "text/text_encoding.h"

namespace tanjova {

// The field numbers of a record's columns, counted from 1.
struct Columns {
  int id = 1;
  int x = 2;  // longitude or easting
  int y = 3;  // latitude or northing
  int z = 4;  // height
};

// The ranges of the number settings, as every front-end checks them: decimals from 0,
// header lines from 0 and field numbers from 1, each up to its most.
inline constexpr int kMostDecimals = 20;
inline constexpr int kMostWholeSetting = std::numeric_limits<int>::max();

// An EPSG system at one end of a job: its code (0: none, the end is the catalogue's
// system itself) and whether it is a grid (easting, northing) or latitude and longitude,
// as PROJ's database says (the command line and the window look it up when it is chosen).
struct EpsgChoice {
  int code = 0;
  bool grid = false;
};

struct JobSettings {
  std::string inputPath;  // the input point file
  SystemId source = SystemId::kWgs84;
  SystemId target = SystemId::kCassiniGeocentric;
  // An EPSG system in place of the catalogue's at either end; `source` or `target` then
  // holds the node of the tree the EPSG system joins (its datum's, or WGS84).
  EpsgChoice sourceEpsg, targetEpsg;
  int zone = kPulauPinang;  // 1..12
  int datumYear = 2009;     // 2000 or 2009
  int headerLines = 0;      // lines skipped at the top of the input
  Columns columns;
  int secondsDecimals = 4;    // decimals of the seconds in degrees-minutes-seconds text
  int xyDecimals = 7;         // decimals of grid values and heights in grid lines
  int degreeDecimals = 7;     // decimals of latitude and longitude in decimal degrees
  bool useHeight = false;     // pass the Z field as the height (else height 0)
  bool dmsOutput = false;     // latitude and longitude as degrees, minutes and seconds
  bool strict = false;        // suspect records fail the job (no output file)
  bool writeHeader = false;   // a CSV output's first line names its columns
  bool dropComments = false;  // "#" lines are left out of the output (else copied)
  bool writePrj = false;      // a CSV output gets NAME.prj beside it: the target's definition
  FieldDelimiter delimiter = FieldDelimiter::kComma;  // of the input and the output
  EncodingChoice encoding = EncodingChoice::kAuto;    // of the input's text
  DecimalSeparator decimalSeparator = DecimalSeparator::kPoint;  // of the numbers, in and out
  OutputFormat outputFormat = OutputFormat::kCsv;
  std::string outputDir;  // where derived output names go; empty: beside the input
};

// Whether the source's (target's) X and Y are a grid's easting and northing, else
// longitude and latitude.
inline bool SourceIsGrid(const JobSettings& s) {
  return s.sourceEpsg.code != 0 ? s.sourceEpsg.grid : IsGrid(s.source);
}
inline bool TargetIsGrid(const JobSettings& s) {
  return s.targetEpsg.code != 0 ? s.targetEpsg.grid : IsGrid(s.target);
}

// The output file of the settings: beside the input (or in outputDir), named after it
// with the target's suffix (-epsgNNNN for an EPSG target) and the input's extension (but "csv"
// for a spreadsheet's), or that of the other formats ("kml", "gpkg", ...). Empty for a stream input and for an output folder inside /dev or
// /proc.
std::string OutputPathOf(const JobSettings& settings);

// How the settings' files write their fields, for the report's messages.
inline ReportStyle ReportStyleOf(const JobSettings& settings) {
  return {DelimiterCharacter(settings.delimiter),
          settings.decimalSeparator == DecimalSeparator::kComma};
}

}  // namespace tanjova
