#pragma once
// A DXF's labels as TEXT entities: GDAL's DXF writer gives a label only as an MTEXT, which
// many CAD programs place, scale and snap to differently from the single-line TEXT that
// survey drawings use. The file GDAL wrote is read again, entity by entity, and each MTEXT
// of a layer written again as a TEXT of the same handle, layer, place and text.

#include <string>

namespace tanjova {

// Rewrites the DXF at `path` with each MTEXT entity of the layer `layer` as a TEXT entity
// `textHeight` high (in the drawing's units): through the file `scratchPath`, renamed over
// `path` once complete. False with `error` set (and `scratchPath` removed) on failure.
bool RewriteLabelsAsText(const std::string& path, const std::string& scratchPath,
                         const std::string& layer, double textHeight, std::string& error);

}  // namespace tanjova
