/*
 * Wraps a database from the PROJ module. When the module cannot be loaded, database_ stays null,
 * and each lookup then returns no system along with the load's failure message, worded with the
 * `what` given to the constructor.
 */
#include "epsg/epsg_database.h"

#include "epsg/proj_module.h"

namespace tanjova {

namespace {

std::unique_ptr<ProjDatabase> NewDatabase(std::string_view what, std::string& failure) {
  ProjModule* module = LoadProjModule(what, failure);
  return module ? module->NewDatabase() : nullptr;
}

}  // namespace

EpsgDatabase::EpsgDatabase(std::string_view what) : database_(NewDatabase(what, failure_)) {}

EpsgDatabase::~EpsgDatabase() = default;

EpsgLookup EpsgDatabase::LookUp(int code) const {
  if (!database_) return {std::nullopt, failure_};
  return database_->LookUp(code);
}

EpsgStepLookup EpsgDatabase::FindStep(const EpsgSystem& system) const {
  if (!database_) return {std::nullopt, failure_};
  return database_->FindStep(system);
}

}  // namespace tanjova
