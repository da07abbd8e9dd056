/*
 * Joins the caller's words with GDAL's last error message, where GDAL left one.
 */
#include "formats/gdal/gdal_failure.h"

#include <cpl_error.h>

namespace tanjova {

std::string GdalFailure(std::string_view what) {
  std::string failure(what);
  const char* message = CPLGetLastErrorMsg();
  // An empty or absent message leaves `what` alone, with no trailing colon.
  if (message != nullptr && message[0] != '\0') failure += std::string(": ") + message;
  return failure;
}

}  // namespace tanjova
