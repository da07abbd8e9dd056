#pragma once
// One point typed in rather than read from a file: converted as the record
// "P,X,Y,Z" of a point file is with the same settings, by the same reading of its
// numbers (decimal, or degrees, minutes and seconds for latitude and longitude), the
// same route and the same writing, so that its values are the command line's.

#include <string>
#include <string_view>
#include <vector>

#include "job/job_settings.h"

namespace tanjova {

struct SinglePoint {
  bool converted = false;
  // The output line's X, Y and Z (and nothing else), separated as the output is.
  std::string values;
  // Why it was not converted, or nothing.
  std::string failure;
  // What the job would report of the record (no number, outside the zone's area...).
  std::vector<std::string> warnings;
};

// `settings`' pair, zone, datum year, height and output options; its file, columns and
// header lines play no part. X, Y and Z are the texts typed; Z may be empty.
SinglePoint ConvertSinglePoint(const JobSettings& settings, std::string_view x,
                               std::string_view y, std::string_view z);

}  // namespace tanjova
