#pragma once
// A job's records written as a point layer (GeoPackage, Shapefile, DXF, XLSX) through the
// formats module, which is loaded here, when such an output is first asked for.

#include <string>

#include "job/job_settings.h"
#include "job/job_view.h"
#include "job/record_source.h"

namespace tanjova {

// Converts the records of the opened `source` into the layer file `outputPath` of
// settings.outputFormat (with its sidecars), reporting to the view as the job does. On
// any failure, Cancel or, with --strict, a suspect record, a one-line failure is shown,
// nothing is left under the final names and an earlier output stays as it was. Returns
// true when the output is complete (the caller shows its path).
bool ConvertToLayer(const JobSettings& settings, JobView& view, const std::string& outputPath,
                    RecordSource& source);

}  // namespace tanjova
