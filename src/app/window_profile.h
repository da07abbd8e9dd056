#pragma once
// What the window keeps for the next run in the user's profile: the settings last
// shown, the folder files were last chosen in and the window's size.

#include <string>

#include "framework/win_app.h"
#include "job/job_settings.h"

namespace tanjova {

// The settings of the last run; the default of each setting the profile lacks or holds
// a value of that is none. An EPSG end comes back as its code alone (in sourceEpsg or
// targetEpsg), for the window to look up.
JobSettings LoadProfileSettings(const CWinApp& app);
void SaveProfileSettings(CWinApp& app, const JobSettings& settings);

std::string LoadProfileFolder(const CWinApp& app);
void SaveProfileFolder(CWinApp& app, const std::string& folder);

// The window's size in pixels; 0 by 0 where none is kept.
struct WindowSize {
  int width = 0, height = 0;
};
WindowSize LoadProfileWindowSize(const CWinApp& app);
void SaveProfileWindowSize(CWinApp& app, WindowSize size);

}  // namespace tanjova
