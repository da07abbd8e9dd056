/*
 * Runs an EpsgStep's PROJ string on points with a context of its own, giving NaN x and y on any
 * failure.
 */
#include "epsg/proj/step_operation.h"

#include <cmath>
#include <limits>

namespace tanjova {

// A definition PROJ cannot parse leaves operation_ null, so every Run gives NaN.
StepOperation::StepOperation(const EpsgStep& step)
    : context_(NewProjContext()),
      operation_(proj_create(context_.get(), step.definition.c_str())) {}

void StepOperation::Run(bool forward, double& x, double& y, double& z) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  if (!operation_ || !std::isfinite(x) || !std::isfinite(y)) {
    x = y = kNaN;
    return;
  }
  PJ_COORD c = proj_coord(x, y, z, 0.0);
  c = proj_trans(operation_.get(), forward ? PJ_FWD : PJ_INV, c);
  // HUGE_VAL marks a failed proj_trans; z keeps its input on any failure.
  if (c.xyzt.x == HUGE_VAL || !std::isfinite(c.xyzt.x) || !std::isfinite(c.xyzt.y)) {
    x = y = kNaN;
    return;
  }
  x = c.xyzt.x;
  y = c.xyzt.y;
  z = c.xyzt.z;
}

}  // namespace tanjova
