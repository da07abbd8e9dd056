#pragma once
// The application object: runs the main window as a modal dialog, then ends.

#include "framework/framework.h"

namespace tanjova {

class CTanjovaApp : public CWinApp {
 public:
  bool InitInstance() override;
};

}  // namespace tanjova
