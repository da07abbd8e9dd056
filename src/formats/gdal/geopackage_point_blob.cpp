#include "formats/gdal/geopackage_point_blob.h"

#include <bit>
#include <cstring>

namespace tanjova {

namespace {

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// The header's flags: bit 0 the byte order (1: little-endian); bits 1-3 the envelope (0:
// none); bit 4 an empty geometry; bit 5 an extended geometry.
constexpr unsigned char kHeaderFlags = kLittleEndian ? 0x01 : 0x00;

// ISO WKB geometry types.
constexpr std::uint32_t kWkbPoint = 1, kWkbPointZ = 1001;

}  // namespace

GeoPackagePointBlob GeoPackagePointBlobOf(const LayerPoint& point, std::int32_t srsId,
                                          bool threeD) {
  GeoPackagePointBlob blob;
  unsigned char* at = blob.bytes.data();
  const auto put = [&at](const void* value, std::size_t size) {
    std::memcpy(at, value, size);
    at += size;
  };
  *at++ = 'G';
  *at++ = 'P';
  *at++ = 0;  // version 1 of the blob format
  *at++ = kHeaderFlags;
  put(&srsId, sizeof srsId);
  *at++ = kLittleEndian ? 1 : 0;  // WKB's byte order: 1 little-endian (NDR), 0 big (XDR)
  const std::uint32_t type = threeD ? kWkbPointZ : kWkbPoint;
  put(&type, sizeof type);
  put(&point.x, sizeof point.x);
  put(&point.y, sizeof point.y);
  if (threeD) {
    const double z = point.hasZ ? point.z : 0.0;
    put(&z, sizeof z);
  }
  blob.size = static_cast<std::size_t>(at - blob.bytes.data());
  return blob;
}

}  // namespace tanjova
