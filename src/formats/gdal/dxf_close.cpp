#include "formats/gdal/dxf_close.h"

#include <cpl_conv.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace tanjova {

namespace {

// Room over the entities, the header and the trailer for what GDAL adds to the header
// (the layers' and styles' definitions: a few hundred bytes).
constexpr std::uint64_t kSpareBytes = 8 * 1024;
// The templates' size where GDAL's data cannot be found (it was, when the file opened).
constexpr std::uint64_t kTemplatesIfUnknown = 1024 * 1024;

std::uint64_t FileSize(const char* path) {
  VSIStatBufL stat;
  return path != nullptr && VSIStatL(path, &stat) == 0 ? static_cast<std::uint64_t>(stat.st_size)
                                                       : 0;
}

std::uint64_t TemplatesSize() {
  // CPLFindFile's answer is good only until its next call.
  const std::uint64_t header = FileSize(CPLFindFile("gdal", "header.dxf"));
  const std::uint64_t trailer = FileSize(CPLFindFile("gdal", "trailer.dxf"));
  return header == 0 ? kTemplatesIfUnknown : header + trailer;
}

std::string EntitiesPath(const std::string& path) { return path + ".tmp"; }

}  // namespace

bool DxfCompositionFits(const std::string& path, std::string& why) {
  const std::string entities = EntitiesPath(path);
  const std::uint64_t bytes = FileSize(entities.c_str()) + TemplatesSize() + kSpareBytes;
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      limit.rlim_cur < bytes) {
    why = std::strerror(EFBIG);
    return false;
  }
  struct statvfs space {};
  if (::statvfs(entities.c_str(), &space) == 0 &&
      static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize < bytes) {
    why = std::strerror(ENOSPC);
    return false;
  }
  return true;
}

void CloseAbandonedDxf(GDALDatasetH dataset, const std::string& path) {
  // The entities' file may have taken the last of the space: emptied, it leaves room
  // for the header and the trailer, and GDAL no longer copies it.
  (void)::truncate(EntitiesPath(path).c_str(), 0);
  GDALDataset::FromHandle(dataset)->MarkSuppressOnClose();
  GDALClose(dataset);
}

}  // namespace tanjova
