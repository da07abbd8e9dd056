/*
 * Reads and writes the job settings, the last folder and the window size through the CWinApp
 * profile, under two sections: "Settings" for the job and "Window" for the folder and size.
 * Loading starts from a default JobSettings and replaces a field only where its kept value passes
 * a check, so a missing or out-of-range entry leaves the default. The checks are a known system
 * name or an EPSG name, a number in range, or a datum year of 2000 or 2009. Saving writes every
 * field back without checks, with each system written as text through SystemText so that
 * ReadSystem can parse it again.
 */
#include "app/window_profile.h"

#include <optional>

#include "epsg/epsg_system.h"
#include "routes/catalogue.h"
#include "routes/zones.h"

namespace tanjova {

namespace {

constexpr char kSettingsSection[] = "Settings";
constexpr char kWindowSection[] = "Window";

// A system as the profile names it: one of the seven by its name, or "EPSG:NNNN".
std::string SystemText(SystemId system, const EpsgChoice& epsg) {
  // A code other than 0 wins over `system`; with code 0 the system's enum value indexes
  // kSystemNames.
  return epsg.code != 0 ? EpsgName(epsg.code) : std::string(kSystemNames[static_cast<int>(system)]);
}

// A known name sets `system` and leaves `epsg` as it was; an EPSG name sets only epsg.code. Any
// other text, including the empty string of a missing entry, changes nothing.
void ReadSystem(const std::string& text, SystemId& system, EpsgChoice& epsg) {
  for (int i = 0; i < kSystemCount; ++i) {
    if (text == kSystemNames[static_cast<std::size_t>(i)]) {
      system = static_cast<SystemId>(i);
      return;
    }
  }
  if (const std::optional<int> code = EpsgCodeFromName(text)) epsg.code = *code;
}

// A whole number kept for a setting, where it lies in the setting's range.
void ReadNumber(const CWinApp& app, const char* entry, int lowest, int highest, int& value) {
  // -1 as the default marks a missing entry; it also lies below every lowest passed here (0 or 1).
  constexpr int kNone = -1;
  const int kept = app.GetProfileInt(kSettingsSection, entry, kNone);
  // For example, a kept Zone of 0 fails the range 1 to kZoneCount and leaves the default zone.
  if (kept != kNone && kept >= lowest && kept <= highest) value = kept;
}

void ReadFlag(const CWinApp& app, const char* entry, bool& value) {
  // The current value is the default, so a missing entry keeps it; any nonzero kept number reads
  // as true.
  value = app.GetProfileInt(kSettingsSection, entry, value ? 1 : 0) != 0;
}

}  // namespace

JobSettings LoadProfileSettings(const CWinApp& app) {
  JobSettings settings;
  ReadSystem(app.GetProfileString(kSettingsSection, "From"), settings.source, settings.sourceEpsg);
  ReadSystem(app.GetProfileString(kSettingsSection, "To"), settings.target, settings.targetEpsg);
  ReadNumber(app, "Zone", 1, kZoneCount, settings.zone);
  const int year = app.GetProfileInt(kSettingsSection, "DatumYear", settings.datumYear);
  // Any other year, such as a kept 2005, leaves the default.
  if (year == 2000 || year == 2009) settings.datumYear = year;
  ReadNumber(app, "Header", 0, kMostWholeSetting, settings.headerLines);
  ReadNumber(app, "IdColumn", 1, kMostWholeSetting, settings.columns.id);
  ReadNumber(app, "XColumn", 1, kMostWholeSetting, settings.columns.x);
  ReadNumber(app, "YColumn", 1, kMostWholeSetting, settings.columns.y);
  ReadNumber(app, "ZColumn", 1, kMostWholeSetting, settings.columns.z);
  ReadNumber(app, "SecDecimals", 0, kMostDecimals, settings.secondsDecimals);
  ReadNumber(app, "XYDecimals", 0, kMostDecimals, settings.xyDecimals);
  ReadFlag(app, "DMS", settings.dmsOutput);
  ReadFlag(app, "Height", settings.useHeight);
  ReadFlag(app, "ColumnNames", settings.writeHeader);
  ReadFlag(app, "DropComments", settings.dropComments);
  ReadFlag(app, "Prj", settings.writePrj);
  // The enum goes through an int so that ReadNumber can bound it by 0 and the value of kXlsx
  // before it is cast back.
  int format = static_cast<int>(settings.outputFormat);
  ReadNumber(app, "Format", 0, static_cast<int>(OutputFormat::kXlsx), format);
  settings.outputFormat = static_cast<OutputFormat>(format);
  return settings;
}

void SaveProfileSettings(CWinApp& app, const JobSettings& settings) {
  app.WriteProfileString(kSettingsSection, "From", SystemText(settings.source, settings.sourceEpsg));
  app.WriteProfileString(kSettingsSection, "To", SystemText(settings.target, settings.targetEpsg));
  app.WriteProfileInt(kSettingsSection, "Zone", settings.zone);
  app.WriteProfileInt(kSettingsSection, "DatumYear", settings.datumYear);
  app.WriteProfileInt(kSettingsSection, "Header", settings.headerLines);
  app.WriteProfileInt(kSettingsSection, "IdColumn", settings.columns.id);
  app.WriteProfileInt(kSettingsSection, "XColumn", settings.columns.x);
  app.WriteProfileInt(kSettingsSection, "YColumn", settings.columns.y);
  app.WriteProfileInt(kSettingsSection, "ZColumn", settings.columns.z);
  app.WriteProfileInt(kSettingsSection, "SecDecimals", settings.secondsDecimals);
  app.WriteProfileInt(kSettingsSection, "XYDecimals", settings.xyDecimals);
  // The bools are written as 1 or 0, which ReadFlag reads back.
  app.WriteProfileInt(kSettingsSection, "DMS", settings.dmsOutput);
  app.WriteProfileInt(kSettingsSection, "Height", settings.useHeight);
  app.WriteProfileInt(kSettingsSection, "ColumnNames", settings.writeHeader);
  app.WriteProfileInt(kSettingsSection, "DropComments", settings.dropComments);
  app.WriteProfileInt(kSettingsSection, "Prj", settings.writePrj);
  app.WriteProfileInt(kSettingsSection, "Format", static_cast<int>(settings.outputFormat));
}

std::string LoadProfileFolder(const CWinApp& app) {
  return app.GetProfileString(kWindowSection, "Folder");
}

void SaveProfileFolder(CWinApp& app, const std::string& folder) {
  app.WriteProfileString(kWindowSection, "Folder", folder);
}

WindowSize LoadProfileWindowSize(const CWinApp& app) {
  // A default of 0 on either side stands for a size that was never kept.
  return {app.GetProfileInt(kWindowSection, "Width", 0),
          app.GetProfileInt(kWindowSection, "Height", 0)};
}

void SaveProfileWindowSize(CWinApp& app, WindowSize size) {
  app.WriteProfileInt(kWindowSection, "Width", size.width);
  app.WriteProfileInt(kWindowSection, "Height", size.height);
}

}  // namespace tanjova
