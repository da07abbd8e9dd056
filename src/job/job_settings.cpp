#include "job/job_settings.h"

JobSettings g_settings;

void ApplyDefaultSettings() {
  if (g_settings.defaultsApplied) return;
  g_settings.defaultsApplied = true;

  SetInputPath("");
  SetStateName("Pulau Pinang");
  SetSourceProjection("WGS84");
  SetTargetProjection("Cassini-Soldner Geocentric");

  g_settings.datumYear = 2009;
  g_settings.datumChoice = 1;
  g_settings.headerLines = 0;
  g_settings.secondsDecimals = 4;
  g_settings.xyDecimals = 7;
  g_settings.degreeDecimals = 7;
  g_settings.stateChoice = 8;
  g_settings.targetChoice = 1;
  g_settings.sourceChoice = 6;
  g_settings.idColumn = 1;
  g_settings.xColumn = 2;
  g_settings.yColumn = 3;
  g_settings.zColumn = 4;
  g_settings.useHeight = false;
  g_settings.dmsOutput = false;
  g_settings.strict = false;
  g_settings.delimiter = FieldDelimiter::kComma;
  g_settings.encoding = EncodingChoice::kAuto;
  g_settings.outputFormat = OutputFormat::kCsv;
  g_settings.outputDir.clear();
}

void SetInputPath(std::string_view path) { g_settings.inputPath.assign(path); }
void SetSourceProjection(std::string_view name) { g_settings.sourceProjection.assign(name); }
void SetTargetProjection(std::string_view name) { g_settings.targetProjection.assign(name); }
void SetStateName(std::string_view name) { g_settings.stateName.assign(name); }
