/*
 * Looks an EPSG code up in PROJ's database and gives an EpsgSystem or a one-line reason. Only
 * geographic 2D and projected systems pass; other kinds get a message naming their kind and what
 * is accepted. The datum of the system's geodetic system picks the node by its EPSG code, and the
 * datum ensemble is used where there is no single datum. An unmatched datum joins at WGS84 and
 * marks the system as off our datums.
 */
#include "epsg/proj/epsg_system_lookup.h"

#include <charconv>

#include "epsg/proj/proj_handles.h"

namespace tanjova {

namespace {

constexpr std::string_view kAccepted =
    "EPSG names a latitude/longitude (geographic 2D) or projected system here";

// The datum codes of the nodes of our tree.
constexpr int kGdm2000Datum = 6742;
constexpr int kWgs84Datum = 6326;  // the datum ensemble, and its realisations below
constexpr int kKertau1968Datum = 6245;
// EPSG's realisations of WGS 84 (members of the ensemble 6326).
constexpr int kWgs84Realisations[] = {1166, 1152, 1153, 1154, 1155, 1156, 1309};

// The EPSG code of an object's first identifier, 0 for none.
int EpsgCodeOf(const PJ* object) {
  const char* authority = proj_get_id_auth_name(object, 0);
  const char* code = proj_get_id_code(object, 0);
  if (authority == nullptr || code == nullptr || std::string_view(authority) != "EPSG") return 0;
  int value = 0;
  const std::string_view text(code);
  // Text with no leading digit leaves value at 0, so such a code counts as none.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The node of a datum code, nullopt for a datum that is not one of ours.
std::optional<SystemId> NodeOfDatum(int datum) {
  if (datum == kGdm2000Datum) return SystemId::kGdm2000;
  if (datum == kKertau1968Datum) return SystemId::kMrt48;
  if (datum == kWgs84Datum) return SystemId::kWgs84;
  // A system on a single realisation, rather than the ensemble, is still on our WGS84 datum.
  for (int realisation : kWgs84Realisations) {
    if (datum == realisation) return SystemId::kWgs84;
  }
  return std::nullopt;
}

}  // namespace

EpsgLookup LookUpEpsgSystem(PJ_CONTEXT* context, int code) {
  const std::string name = EpsgName(code);
  const std::string codeText = std::to_string(code);
  const ProjObject crs(
      proj_create_from_database(context, "EPSG", codeText.c_str(), PJ_CATEGORY_CRS, 0, nullptr));
  if (!crs) {
    return {std::nullopt,
            name + " is no coordinate system in PROJ's EPSG database; " + std::string(kAccepted)};
  }
  const PJ_TYPE type = proj_get_type(crs.get());
  // A 3D latitude/longitude/height system is refused too, with its own wording.
  if (type != PJ_TYPE_GEOGRAPHIC_2D_CRS && type != PJ_TYPE_PROJECTED_CRS) {
    const char* what = "not a latitude/longitude or projected system";
    switch (type) {
      case PJ_TYPE_VERTICAL_CRS:
        what = "a vertical system";
        break;
      case PJ_TYPE_COMPOUND_CRS:
        what = "a compound system";
        break;
      case PJ_TYPE_ENGINEERING_CRS:
        what = "an engineering system";
        break;
      case PJ_TYPE_GEOCENTRIC_CRS:
        what = "a geocentric system";
        break;
      case PJ_TYPE_GEOGRAPHIC_3D_CRS:
        what = "a 3D latitude/longitude/height system";
        break;
      default:
        break;
    }
    return {std::nullopt, name + " (" + proj_get_name(crs.get()) + ") is " + what + "; " +
                              std::string(kAccepted)};
  }
  EpsgSystem system;
  system.code = code;
  system.name = proj_get_name(crs.get());
  system.grid = type == PJ_TYPE_PROJECTED_CRS;
  const ProjObject geodetic(proj_crs_get_geodetic_crs(context, crs.get()));
  ProjObject datum(geodetic ? proj_crs_get_datum(context, geodetic.get()) : nullptr);
  // Where the geodetic system has no single datum, the ensemble is tried, whose code NodeOfDatum
  // matches as well.
  if (!datum && geodetic) datum.reset(proj_crs_get_datum_ensemble(context, geodetic.get()));
  // No geodetic system, no datum or an unmatched code all give nullopt: node WGS84, with
  // onOurDatum false.
  const std::optional<SystemId> node = datum ? NodeOfDatum(EpsgCodeOf(datum.get())) : std::nullopt;
  system.node = node.value_or(SystemId::kWgs84);
  system.onOurDatum = node.has_value();
  // Bounds start as the whole world; a west of -1000 or less is taken as unknown and also falls
  // back to the world.
  double west = -180, south = -90, east = 180, north = 90;
  if (proj_get_area_of_use(context, crs.get(), &west, &south, &east, &north, nullptr) &&
      west > -1000.0) {
    // AreaOfUse takes south, north, west, east, while PROJ returns west, south, east, north.
    system.area = AreaOfUse{south, north, west, east};
  } else {
    system.area = AreaOfUse{-90.0, 90.0, -180.0, 180.0};
  }
  return {std::move(system), {}};
}

}  // namespace tanjova
