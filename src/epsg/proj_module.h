#pragma once
// What the PROJ module (epsg/proj) gives the program: EPSG systems looked up and the steps
// to them found in PROJ's database, those steps run on points, and the definition texts of
// systems. Everything that calls PROJ lives in that shared module, loaded only when a job
// first needs it (LoadProjModule), so that a run between our own systems never starts PROJ.

#include <memory>
#include <string>
#include <string_view>

#include "epsg/crs_text.h"
#include "epsg/epsg_step.h"
#include "epsg/epsg_system.h"

namespace tanjova {

// PROJ's database as one thread asks it (a PROJ context of its own).
class ProjDatabase {
 public:
  virtual ~ProjDatabase() = default;
  virtual EpsgLookup LookUp(int code) = 0;
  virtual EpsgStepLookup FindStep(const EpsgSystem& system) = 0;
};

// A step's operation on one thread; x first (longitude or easting), z the height (metres).
// A point PROJ cannot convert comes out as NaN.
class ProjOperation {
 public:
  virtual ~ProjOperation() = default;
  virtual void Run(bool forward, double& x, double& y, double& z) = 0;
};

// What the module gives; each call may come from any thread.
class ProjModule {
 public:
  virtual ~ProjModule() = default;
  virtual std::unique_ptr<ProjDatabase> NewDatabase() = 0;
  virtual std::unique_ptr<ProjOperation> NewOperation(const EpsgStep& step) = 0;
  virtual CrsText CrsTextOf(const SystemDefinition& definition, CrsFormat format) = 0;
  virtual CrsText EpsgCrsTextOf(int code, CrsFormat format) = 0;
};

// The module's one entry: a function of this name and type, with C linkage, returning a
// module object (never null) that lives as long as the process.
inline constexpr char kProjModuleEntry[] = "tanjova_proj_module";
using ProjModuleEntry = ProjModule* (*)();

// The module's file name.
inline constexpr std::string_view kProjModuleName = "tanjova_proj.so";

// The module, found beside the program as files/program_module.h finds its modules. Null,
// with a one-line message in `failure` that starts with `what` (such as "EPSG:3377"), when
// it is missing or does not load.
ProjModule* LoadProjModule(std::string_view what, std::string& failure);

}  // namespace tanjova
