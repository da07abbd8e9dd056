/*
 * Frees PROJ contexts and objects through their deleters, makes quiet offline contexts, and reads
 * a context's last error as text.
 */
#include "epsg/proj/proj_handles.h"

namespace tanjova {

void ProjContextDeleter::operator()(PJ_CONTEXT* context) const { proj_context_destroy(context); }

void ProjObjectDeleter::operator()(PJ* object) const { proj_destroy(object); }

ProjContext NewProjContext() {
  ProjContext context(proj_context_create());
  proj_log_level(context.get(), PJ_LOG_NONE);
  proj_context_set_enable_network(context.get(), 0);
  return context;
}

std::string ProjErrorText(PJ_CONTEXT* context) {
  const int code = proj_context_errno(context);
  // Error code 0 means no error and gives an empty string.
  if (code == 0) return {};
  const char* text = proj_context_errno_string(context, code);
  // Where PROJ has no text for the code, the number itself is given.
  return text ? text : "PROJ error " + std::to_string(code);
}

}  // namespace tanjova
