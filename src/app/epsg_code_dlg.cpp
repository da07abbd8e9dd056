#include "app/epsg_code_dlg.h"

#include "app/dialog_templates.h"
#include "app/resource.h"

namespace tanjova {

CEpsgCodeDlg::CEpsgCodeDlg(CWnd* parent) : CDialogEx(kEpsgCodeTemplate, parent) {}

void CEpsgCodeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_EPSG_CODE, m_code);
}

// Enter takes the code as OK does, Escape drops it as Cancel does.
bool CEpsgCodeDlg::PreTranslateMessage(MSG* pMsg) {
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

void CEpsgCodeDlg::OnOK() {
  m_text = m_code.GetWindowText();
  CDialogEx::OnOK();
}

}  // namespace tanjova
