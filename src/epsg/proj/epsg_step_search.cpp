/*
 * Finds, in PROJ's database, the operation from an EPSG system's node (as its EPSG
 * latitude/longitude system) to the system, and packs it as an EpsgStep. BestOperation asks PROJ
 * for candidates over Malaysia's area, drops those whose grids are not installed, and takes the
 * first instantiable operation that is not a ballpark. The chosen operation is normalised to
 * x-first order and written as a PROJ string. For a system off our datums, a second search in the
 * transformation's own direction supplies the EPSG transformation codes.
 */
#include "epsg/proj/epsg_step_search.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "epsg/proj/proj_handles.h"

namespace tanjova {

namespace {

// The EPSG latitude and longitude system of a node.
const char* NodeCrsCode(SystemId node) {
  // Any node other than these two, WGS84 included, starts from 4326.
  switch (node) {
    case SystemId::kGdm2000:
      return "4742";
    case SystemId::kMrt48:
      return "4245";
    default:
      return "4326";
  }
}

// The first identifier's code where its authority is EPSG, else 0; atoi gives 0 for text that is
// not a number, so such a code also counts as none.
int CodeOf(const PJ* object) {
  const char* authority = proj_get_id_auth_name(object, 0);
  const char* code = proj_get_id_code(object, 0);
  if (authority == nullptr || code == nullptr || std::string_view(authority) != "EPSG") return 0;
  return std::atoi(code);
}

// The EPSG codes of the transformations an operation holds: itself, or the steps of a
// concatenated operation that have one.
std::vector<int> TransformationCodes(PJ_CONTEXT* context, PJ* operation) {
  std::vector<int> codes;
  // A single operation counts only if it has an EPSG code itself; a concatenated one is opened
  // step by step.
  if (proj_get_type(operation) != PJ_TYPE_CONCATENATED_OPERATION) {
    if (const int code = CodeOf(operation)) codes.push_back(code);
    return codes;
  }
  const int steps = proj_concatoperation_get_step_count(context, operation);
  for (int i = 0; i < steps; ++i) {
    const ProjObject step(proj_concatoperation_get_step(context, operation, i));
    // Conversion steps are skipped, so only the other steps' codes are listed.
    if (!step || proj_get_type(step.get()) == PJ_TYPE_CONVERSION) continue;
    if (const int code = CodeOf(step.get())) codes.push_back(code);
  }
  return codes;
}

// The operations from `source` to `target` in Malaysia's area, best first.
struct OperationList {
  PJ_OBJ_LIST* list = nullptr;
  ~OperationList() { proj_list_destroy(list); }
};

// PROJ sorts the operations best first; the first usable one that is not a mere
// ballpark is taken, else the first usable one; null for none.
ProjObject BestOperation(PJ_CONTEXT* context, const PJ* source, const PJ* target) {
  // The factory is destroyed as soon as the list is made, and OperationList frees the list on
  // every return path.
  PJ_OPERATION_FACTORY_CONTEXT* factory = proj_create_operation_factory_context(context, nullptr);
  if (factory == nullptr) return nullptr;
  proj_operation_factory_context_set_area_of_interest(context, factory, kMalaysiaArea.westDeg,
                                                      kMalaysiaArea.southDeg, kMalaysiaArea.eastDeg,
                                                      kMalaysiaArea.northDeg);
  // Partial intersection still lists an operation whose area covers only part of Malaysia, such as
  // the Peninsula alone.
  proj_operation_factory_context_set_spatial_criterion(context, factory,
                                                       PROJ_SPATIAL_CRITERION_PARTIAL_INTERSECTION);
  // Operations needing grids that are not installed are dropped, because the context never fetches
  // them from the network.
  proj_operation_factory_context_set_grid_availability_use(
      context, factory, PROJ_GRID_AVAILABILITY_DISCARD_OPERATION_IF_MISSING_GRID);
  const OperationList operations{proj_create_operations(context, source, target, factory)};
  proj_operation_factory_context_destroy(factory);
  // A failed search gives no list and a count of 0, so both passes find nothing and null is
  // returned.
  const int count = operations.list ? proj_list_get_count(operations.list) : 0;
  // Pass 0 skips ballparks and pass 1 takes any instantiable one. With [ballpark A, B], pass 0
  // returns B; with [ballpark A] alone, pass 1 returns A.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < count; ++i) {
      ProjObject operation(proj_list_get(context, operations.list, i));
      if (!operation || !proj_coordoperation_is_instantiable(context, operation.get())) continue;
      if (pass == 0 && proj_coordoperation_has_ballpark_transformation(context, operation.get())) {
        continue;
      }
      return operation;
    }
  }
  return nullptr;
}

}  // namespace

EpsgStepLookup FindEpsgStep(PJ_CONTEXT* context, const EpsgSystem& system) {
  // A latitude/longitude system on our datum is its node: no step and an empty error.
  if (system.onOurDatum && !system.grid) return {};
  const std::string name = EpsgName(system.code);
  const std::string codeText = std::to_string(system.code);
  // The source is the node's system and the target is the EPSG system, so the operation runs node
  // -> system forward, as EpsgStepRunner::Forward expects.
  const ProjObject source(proj_create_from_database(context, "EPSG", NodeCrsCode(system.node),
                                                    PJ_CATEGORY_CRS, 0, nullptr));
  const ProjObject target(
      proj_create_from_database(context, "EPSG", codeText.c_str(), PJ_CATEGORY_CRS, 0, nullptr));
  if (!source || !target) return {std::nullopt, name + ": PROJ's database cannot be read"};
  const ProjObject chosen = BestOperation(context, source.get(), target.get());
  if (!chosen) {
    return {std::nullopt, name + " (" + system.name + "): PROJ has no usable operation from " +
                              std::string(NameOf(system.node)) + " in Malaysia"};
  }
  // Normalising puts longitude or easting first on both ends, matching the x-first order of the
  // step runners.
  const ProjObject normalized(proj_normalize_for_visualization(context, chosen.get()));
  const char* definition =
      normalized ? proj_as_proj_string(context, normalized.get(), PJ_PROJ_5, nullptr) : nullptr;
  if (definition == nullptr) {
    return {std::nullopt, name + " (" + system.name + "): PROJ gives no definition of " +
                              proj_get_name(chosen.get())};
  }
  EpsgStep step;
  step.systemCode = system.code;
  step.node = system.node;
  step.definition = definition;
  step.operationName = proj_get_name(chosen.get());
  // Only a system off our datums joins WGS84 through a datum transformation; a grid on our datum
  // is a projection only.
  step.transformation = !system.onOurDatum;
  if (step.transformation) {
    // PROJ's accuracy of the chosen operation, in metres; negative where it has none.
    step.accuracyM = proj_coordoperation_get_accuracy(context, chosen.get());
    // The transformation's own direction (system -> WGS 84) carries its codes; PROJ
    // names an inverse without one.
    const ProjObject geodetic(proj_crs_get_geodetic_crs(context, target.get()));
    if (geodetic) {
      // If the reverse search fails, transformationCodes stays empty and the step is still
      // returned.
      if (const ProjObject forward = BestOperation(context, geodetic.get(), source.get())) {
        step.transformationCodes = TransformationCodes(context, forward.get());
      }
    }
    // A ballpark's accuracy becomes -1 whatever PROJ reported, so it reads as none given.
    if (proj_coordoperation_has_ballpark_transformation(context, chosen.get())) step.accuracyM = -1;
  }
  return {std::move(step), {}};
}

}  // namespace tanjova
