#include "epsg/epsg_step.h"

#include <cmath>
#include <limits>

#include "epsg/proj_module.h"

namespace tanjova {

namespace {

// The step's operation; null where the module does not load (a step was found through
// it, so only a module removed since then fails here).
std::unique_ptr<ProjOperation> NewOperation(const EpsgStep& step) {
  std::string failure;
  ProjModule* module = LoadProjModule(EpsgName(step.systemCode), failure);
  return module ? module->NewOperation(step) : nullptr;
}

}  // namespace

EpsgStepRunner::EpsgStepRunner(const EpsgStep& step) : operation_(NewOperation(step)) {}

EpsgStepRunner::~EpsgStepRunner() = default;

EpsgStepRunner::EpsgStepRunner(EpsgStepRunner&&) noexcept = default;

EpsgStepRunner& EpsgStepRunner::operator=(EpsgStepRunner&&) noexcept = default;

void EpsgStepRunner::Run(bool forward, double& x, double& y, double& z) {
  if (!operation_) {
    x = y = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  operation_->Run(forward, x, y, z);
}

}  // namespace tanjova
