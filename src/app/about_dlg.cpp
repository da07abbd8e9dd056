#include "app/about_dlg.h"

#include "app/dialog_templates.h"

namespace tanjova {

CAboutDlg::CAboutDlg() : CDialogEx(kAboutBoxTemplate) {}

// Enter closes the box as OK does, Escape as its close box does.
bool CAboutDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    OnOK();
    return true;
  }
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
    OnCancel();
    return true;
  }
  return CDialogEx::PreTranslateMessage(pMsg);
}

}  // namespace tanjova
