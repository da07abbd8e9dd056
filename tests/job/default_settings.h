#pragma once
// The job settings as a fresh start of either front-end has them.

#include "job/job_settings.h"

// Sets every job setting to its default, whatever an earlier test left there
// (ApplyDefaultSettings alone acts only once per process).
inline void ResetToDefaultSettings() {
  g_settings = JobSettings();
  ApplyDefaultSettings();
}
