#include "app/tanjova_app.h"

#include "app/tanjova_dlg.h"

namespace tanjova {

// The main window is the whole program: once it closes there is nothing left to do,
// so initialisation reports failure and the program ends without a message loop.
bool CTanjovaApp::InitInstance() {
  CWinApp::InitInstance();
  CTanjovaDlg dlg;
  dlg.OpenOnStart(CommandLineArguments());
  m_pMainWnd = &dlg;
  dlg.DoModal();
  m_pMainWnd = nullptr;
  return false;
}

}  // namespace tanjova
