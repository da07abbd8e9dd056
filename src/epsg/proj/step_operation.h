#pragma once
// A step's PROJ operation on one thread, with a context of its own.

#include "epsg/proj/proj_handles.h"
#include "epsg/proj_module.h"

namespace tanjova {

class StepOperation final : public ProjOperation {
 public:
  explicit StepOperation(const EpsgStep& step);
  void Run(bool forward, double& x, double& y, double& z) override;

 private:
  ProjContext context_;
  ProjObject operation_;
};

}  // namespace tanjova
