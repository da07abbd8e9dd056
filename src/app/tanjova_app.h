#pragma once
// The application object: runs the main window as a modal dialog, then ends.

#include "framework/framework.h"

namespace tanjova {

class CTanjovaApp : public CWinApp {
 public:
  // The user's profile is kept under the program's name.
  CTanjovaApp() { SetRegistryKey("Tanjova"); }
  bool InitInstance() override;
};

}  // namespace tanjova
