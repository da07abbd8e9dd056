#pragma once
// One end of an EPSG route: the operation between the node of our tree where an EPSG
// system joins and the system itself, as PROJ defines it. Found once for a job (with any
// database, epsg_database.h), then run on each thread by an EpsgStepRunner of that
// thread's own.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "epsg/epsg_system.h"

namespace tanjova {

// The area transformations are chosen for (degrees): Malaysia, Peninsular and Borneo.
inline constexpr AreaOfUse kMalaysiaArea{0.8, 7.8, 98.0, 119.5};

struct EpsgStep {
  int systemCode = 0;
  SystemId node = SystemId::kWgs84;
  // PROJ's definition (a PROJ string) from the node's longitude and latitude (degrees,
  // longitude first) to the system's X and Y (easting or longitude first).
  std::string definition;
  std::string operationName;             // PROJ's name of the operation
  std::vector<int> transformationCodes;  // the EPSG transformations it goes through
  double accuracyM = 0.0;                // of a transformation; negative where EPSG gives none
  bool transformation = false;           // it goes through a datum transformation (off our datums)
};

// A system's step, or why there is none (EpsgDatabase::FindStep).
struct EpsgStepLookup {
  std::optional<EpsgStep> step;
  std::string error;
};

class ProjOperation;

// A step on one thread: its own PROJ context and object, in the PROJ module.
class EpsgStepRunner {
 public:
  explicit EpsgStepRunner(const EpsgStep& step);
  ~EpsgStepRunner();
  EpsgStepRunner(EpsgStepRunner&&) noexcept;
  EpsgStepRunner& operator=(EpsgStepRunner&&) noexcept;

  // Node -> system (forward) or system -> node; x first (longitude or easting), z the
  // height (metres). A point PROJ cannot convert comes out as NaN.
  void Forward(double& x, double& y, double& z) { Run(true, x, y, z); }
  void Reverse(double& x, double& y, double& z) { Run(false, x, y, z); }

 private:
  void Run(bool forward, double& x, double& y, double& z);

  std::unique_ptr<ProjOperation> operation_;  // null where the module does not load
};

}  // namespace tanjova
