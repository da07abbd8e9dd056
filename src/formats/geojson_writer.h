#pragma once
// Point records as an RFC 7946 GeoJSON FeatureCollection, for web maps: one Point
// Feature per record, in UTF-8 whatever the input's encoding.
//
// A Feature's properties are "id" (the identifier), "z" (the Z text) and "field5",
// ... (the extra fields), all as strings, exactly as the record has them; its geometry
// is a Point [longitude, latitude(, altitude)], or null when the record has no
// position. Comment lines are not written: JSON has no comments.

#include <string>
#include <string_view>

#include "formats/map_record.h"
#include "formats/point_file_layout.h"
#include "text/utf8_text.h"

namespace tanjova {

// What comes before each Feature. The first Feature of a document must go without it:
// the writer of a whole document drops it once.
inline constexpr std::string_view kGeoJsonFeatureSeparator = ",\n";

// Opens the FeatureCollection, up to and including the "[" of "features".
void AppendGeoJsonHeader(std::string& out);

// kGeoJsonFeatureSeparator, then one Feature. Longitude and latitude have
// `degreeDecimals` places; the altitude is the Z text when it is a number. Allocates
// only when `out` has no room.
void AppendGeoJsonFeature(std::string& out, const MapRecord& record, TextEncoding encoding,
                          int degreeDecimals);

// Closes the features and the FeatureCollection.
void AppendGeoJsonFooter(std::string& out);

}  // namespace tanjova
