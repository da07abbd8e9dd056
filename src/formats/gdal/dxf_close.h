#pragma once
// Closing GDAL's DXF writer without a failed write.
//
// GDAL composes a DXF as it closes: the template's header, the entities it held in
// "<path>.tmp", the trailer; then it reads the header's $HANDSEED back from the file and
// patches it. That read is not checked: after a failed write it finds nothing and the
// patch overruns a buffer on the stack. So a DXF is closed only when its writes cannot
// fail for the file size limit or the free space: a drawing completed when both hold
// the whole file, a drawing abandoned without its entities (their file emptied first,
// which frees what they took).

#include <gdal.h>

#include <string>

namespace tanjova {

// Whether the drawing being written at `path` fits under the file size limit and in the
// free space of its file system once composed, with room to spare. When not, `why` is
// the system's reason ("File too large", "No space left on device").
bool DxfCompositionFits(const std::string& path, std::string& why);

// Closes a drawing that is abandoned: GDAL writes its header and trailer only, and the
// file is to be removed by the caller.
void CloseAbandonedDxf(GDALDatasetH dataset, const std::string& path);

}  // namespace tanjova
