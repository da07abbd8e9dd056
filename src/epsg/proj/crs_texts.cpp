#include "epsg/proj/crs_texts.h"

#include <proj_experimental.h>

#include "epsg/proj/proj_handles.h"

namespace tanjova {

namespace {

constexpr double kRadiansPerDegree = 0.0174532925199433;  // as WKT writes the degree

// The CRS of the definition with its names: the geographic CRS (longitude first, as the
// files hold it) built from the datum and ellipsoid, and for a grid the projection of the
// PROJ string placed on it.
ProjObject NamedCrs(PJ_CONTEXT* context, const SystemDefinition& d) {
  const ProjObject axes(proj_create_ellipsoidal_2D_cs(context, PJ_ELLPS2D_LONGITUDE_LATITUDE,
                                                      "degree", kRadiansPerDegree));
  if (!axes) return nullptr;
  ProjObject geographic(proj_create_geographic_crs(
      context, d.geodeticName.c_str(), d.datumName.c_str(), d.ellipsoidName.c_str(), d.a,
      d.inverseFlattening, "Greenwich", 0.0, "degree", kRadiansPerDegree, axes.get()));
  if (!geographic || d.projection.empty()) return geographic;
  const ProjObject projected(proj_create(context, ProjStringOf(d).c_str()));
  if (!projected) return nullptr;
  const ProjObject placed(proj_crs_alter_geodetic_crs(context, projected.get(), geographic.get()));
  if (!placed) return nullptr;
  return ProjObject(proj_alter_name(context, placed.get(), d.name.c_str()));
}

// The text of `crs` in `format`; the PROJ string of a definition of ours is our own.
CrsText TextOf(PJ_CONTEXT* context, const PJ* crs, const std::string& name, CrsFormat format) {
  const char* text = nullptr;
  switch (format) {
    case CrsFormat::kWkt2:
      text = proj_as_wkt(context, crs, PJ_WKT2_2019, nullptr);
      break;
    case CrsFormat::kEsri: {
      // One line, as the .prj files a GIS writes.
      const char* const options[] = {"MULTILINE=NO", nullptr};
      text = proj_as_wkt(context, crs, PJ_WKT1_ESRI, options);
      break;
    }
    case CrsFormat::kProj:
      text = proj_as_proj_string(context, crs, PJ_PROJ_5, nullptr);
      break;
    case CrsFormat::kProjJson:
      text = proj_as_projjson(context, crs, nullptr);
      break;
  }
  if (text == nullptr) {
    return {"", "PROJ cannot write " + name + " as " +
                    std::string(kCrsFormatNames[static_cast<std::size_t>(format)]) + ": " +
                    ProjErrorText(context)};
  }
  return {std::string(text) + "\n", ""};
}

}  // namespace

CrsText ProjCrsTextOf(const SystemDefinition& definition, CrsFormat format) {
  const ProjContext context = NewProjContext();
  const ProjObject crs = NamedCrs(context.get(), definition);
  if (!crs)
    return {"", "PROJ cannot define " + definition.name + ": " + ProjErrorText(context.get())};
  return TextOf(context.get(), crs.get(), definition.name, format);
}

CrsText ProjEpsgCrsTextOf(int code, CrsFormat format) {
  const std::string name = "EPSG:" + std::to_string(code);
  const ProjContext context = NewProjContext();
  const ProjObject crs(proj_create(context.get(), name.c_str()));
  if (!crs) return {"", "PROJ cannot define " + name + ": " + ProjErrorText(context.get())};
  return TextOf(context.get(), crs.get(), name, format);
}

}  // namespace tanjova
