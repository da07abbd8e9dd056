#pragma once
// The process-wide record of a conversion job's inputs. The window shows and
// edits it; the command line fills it from its options; RunConvertJob reads it.

#include <string>
#include <string_view>

#include "job/point_file_layout.h"

struct JobSettings {
  std::string inputPath;         // the input point file
  std::string sourceProjection;  // "From", a name of the projection list
  std::string targetProjection;  // "To"
  std::string stateName;         // "Negeri", a name of the zone list
  int datumYear = 0;             // 2000 or 2009
  int datumChoice = 0;           // the window's Datum list index
  int headerLines = 0;           // lines skipped at the top of the input
  int secondsDecimals = 0;       // decimals of the seconds in degrees-minutes-seconds text
  int xyDecimals = 0;            // decimals of grid values and heights in grid lines
  int degreeDecimals = 0;        // decimals of latitude and longitude in decimal degrees
  int stateChoice = 0;           // the window's Negeri list index
  int targetChoice = 0;          // the window's To list index
  int sourceChoice = 0;          // the window's From list index
  int idColumn = 0;              // field numbers, counted from 1
  int xColumn = 0;
  int yColumn = 0;
  int zColumn = 0;
  bool useHeight = false;  // pass the Z field as the height (else height 0)
  bool dmsOutput = false;  // latitude and longitude as degrees, minutes and seconds
  bool strict = false;     // suspect records fail the job (no output file)
  FieldDelimiter delimiter = FieldDelimiter::kComma;  // of the input and the output
  EncodingChoice encoding = EncodingChoice::kAuto;    // of the input's text
  OutputFormat outputFormat = OutputFormat::kCsv;
  std::string outputDir;         // where derived output names go; empty: beside the input
  bool defaultsApplied = false;  // ApplyDefaultSettings has run
};

// Zero until ApplyDefaultSettings gives it its defaults.
extern JobSettings g_settings;

// Gives every field its default; only the first call in a process has an effect.
void ApplyDefaultSettings();

void SetInputPath(std::string_view path);
void SetSourceProjection(std::string_view name);
void SetTargetProjection(std::string_view name);
void SetStateName(std::string_view name);
