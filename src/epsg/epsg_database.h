#pragma once
// PROJ's EPSG database as the job asks it: systems looked up by code and the steps that
// join them to our tree, through the PROJ module (loaded when first asked for). One
// database for a thread's run of questions; PROJ's context is not shared between threads.

#include <memory>
#include <string>
#include <string_view>

#include "epsg/epsg_step.h"
#include "epsg/epsg_system.h"

namespace tanjova {

class ProjDatabase;

class EpsgDatabase {
 public:
  // `what` starts the message given for every question when the module is missing (such
  // as "EPSG:3377" or "Listing the EPSG systems").
  explicit EpsgDatabase(std::string_view what);
  ~EpsgDatabase();

  EpsgLookup LookUp(int code) const;

  // The step of a system; nullopt with an empty error where the system is its node itself
  // (a latitude/longitude system on our datum), nullopt with the reason where PROJ has no
  // usable operation.
  EpsgStepLookup FindStep(const EpsgSystem& system) const;

 private:
  std::string failure_;  // why there is no database (set as database_ is made)
  std::unique_ptr<ProjDatabase> database_;
};

}  // namespace tanjova
