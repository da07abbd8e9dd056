// PROJ's context and objects as owned values: a context per thread that calls PROJ
// (PROJ's contexts are not shared between threads), each object freed with its owner.
#pragma once

#include <proj.h>

#include <memory>
#include <string>

namespace tanjova {

struct ProjContextDeleter {
  void operator()(PJ_CONTEXT* context) const;
};
using ProjContext = std::unique_ptr<PJ_CONTEXT, ProjContextDeleter>;

struct ProjObjectDeleter {
  void operator()(PJ* object) const;
};
using ProjObject = std::unique_ptr<PJ, ProjObjectDeleter>;

// A new context that logs nothing to standard error and never reaches the network:
// results come from the installed database and grids only.
ProjContext NewProjContext();

// The last error PROJ reported on this context, as its text ("" if none).
std::string ProjErrorText(PJ_CONTEXT* context);

}  // namespace tanjova
