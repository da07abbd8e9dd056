// The PROJ module: everything of the program that calls PROJ, behind epsg/proj_module.h.

#include "epsg/proj/crs_texts.h"
#include "epsg/proj/epsg_step_search.h"
#include "epsg/proj/epsg_system_lookup.h"
#include "epsg/proj/proj_handles.h"
#include "epsg/proj/step_operation.h"
#include "epsg/proj_module.h"

namespace tanjova {

namespace {

// One PROJ context serves the whole database, so lookups and step searches share it and one thread
// asks at a time.
class ContextDatabase final : public ProjDatabase {
 public:
  EpsgLookup LookUp(int code) override { return LookUpEpsgSystem(context_.get(), code); }
  EpsgStepLookup FindStep(const EpsgSystem& system) override {
    return FindEpsgStep(context_.get(), system);
  }

 private:
  // Made with the database and destroyed with it, so the errors it reports belong to this database
  // only.
  const ProjContext context_ = NewProjContext();
};

// Each database and operation gets a new context of its own, and the text calls make one per call,
// so the module object keeps no state.
class ProjLibraryModule final : public ProjModule {
 public:
  std::unique_ptr<ProjDatabase> NewDatabase() override {
    return std::make_unique<ContextDatabase>();
  }
  std::unique_ptr<ProjOperation> NewOperation(const EpsgStep& step) override {
    return std::make_unique<StepOperation>(step);
  }
  CrsText CrsTextOf(const SystemDefinition& definition, CrsFormat format) override {
    return ProjCrsTextOf(definition, format);
  }
  CrsText EpsgCrsTextOf(int code, CrsFormat format) override {
    return ProjEpsgCrsTextOf(code, format);
  }
};

}  // namespace

}  // namespace tanjova

// Found by name when the module loads: C linkage keeps the name unmangled, and default visibility
// exports it. The static module is built on the first call.
extern "C" __attribute__((visibility("default"))) tanjova::ProjModule* tanjova_proj_module() {
  // Stateless; PROJ's contexts belong to the objects it makes.
  static tanjova::ProjLibraryModule module;
  return &module;
}
