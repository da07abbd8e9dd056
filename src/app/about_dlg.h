#pragma once
// The About box: the program's name and version and a one-line notice, closed by OK,
// Enter or Escape.

#include "framework/framework.h"

namespace tanjova {

class CAboutDlg : public CDialogEx {
 public:
  CAboutDlg();

 protected:
  bool PreTranslateMessage(MSG* pMsg) override;
};

}  // namespace tanjova
