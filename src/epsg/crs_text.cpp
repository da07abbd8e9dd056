#include "epsg/crs_text.h"

#include "epsg/proj_module.h"

namespace tanjova {

namespace {

// What asks for the module: "Writing NAME as FORMAT".
std::string WritingWhat(const std::string& name, CrsFormat format) {
  return "Writing " + name + " as " +
         std::string(kCrsFormatNames[static_cast<std::size_t>(format)]);
}

}  // namespace

CrsText CrsTextOf(const SystemDefinition& definition, CrsFormat format) {
  // Our own PROJ string: PROJ writes an ellipsoid near one it knows by that one's name,
  // which would put GRS 1980's 1/f = 298.257222101 for the 298.2572221 our
  // Cassini-Soldner grids hold. It needs no PROJ.
  if (format == CrsFormat::kProj) return {ProjStringOf(definition) + "\n", ""};
  std::string failure;
  ProjModule* module = LoadProjModule(WritingWhat(definition.name, format), failure);
  if (module == nullptr) return {"", failure};
  return module->CrsTextOf(definition, format);
}

CrsText EpsgCrsTextOf(int code, CrsFormat format) {
  std::string failure;
  ProjModule* module = LoadProjModule(WritingWhat(EpsgName(code), format), failure);
  if (module == nullptr) return {"", failure};
  return module->EpsgCrsTextOf(code, format);
}

}  // namespace tanjova
