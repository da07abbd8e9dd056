#pragma once
// A conversion job's inputs, as a value: the command line parses one, the window builds
// one at Convert and gives its run a copy, and the job takes it as its argument. A
// default-constructed JobSettings holds the defaults both front-ends start with.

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

struct JobSettings {
  std::string inputPath;  // the input point file
  SystemId source = SystemId::kWgs84;
  SystemId target = SystemId::kCassiniGeocentric;
  int zone = kPulauPinang;  // 1..12
  int datumYear = 2009;     // 2000 or 2009
  int headerLines = 0;      // lines skipped at the top of the input
  Columns columns;
  int secondsDecimals = 4;  // decimals of the seconds in degrees-minutes-seconds text
  int xyDecimals = 7;       // decimals of grid values and heights in grid lines
  int degreeDecimals = 7;   // decimals of latitude and longitude in decimal degrees
  bool useHeight = false;   // pass the Z field as the height (else height 0)
  bool dmsOutput = false;   // latitude and longitude as degrees, minutes and seconds
  bool strict = false;      // suspect records fail the job (no output file)
  FieldDelimiter delimiter = FieldDelimiter::kComma;             // of the input and the output
  EncodingChoice encoding = EncodingChoice::kAuto;               // of the input's text
  DecimalSeparator decimalSeparator = DecimalSeparator::kPoint;  // of the numbers, in and out
  OutputFormat outputFormat = OutputFormat::kCsv;
  std::string outputDir;  // where derived output names go; empty: beside the input
};

// The output file of the settings: beside the input (or in outputDir), named after it
// with the target's suffix and the input's extension, or "kml" or "geojson" for those
// formats. Empty for a stream input and for an output folder inside /dev or /proc.
std::string OutputPathOf(const JobSettings& settings);

// How the settings' files write their fields, for the report's messages.
inline ReportStyle ReportStyleOf(const JobSettings& settings) {
  return {DelimiterCharacter(settings.delimiter),
          settings.decimalSeparator == DecimalSeparator::kComma};
}

}  // namespace tanjova
