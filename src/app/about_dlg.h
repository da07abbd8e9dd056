#pragma once
// The About box: the program's name and version and a one-line notice, closed by OK.

#include "framework/framework.h"

class CAboutDlg : public CDialogEx {
 public:
  CAboutDlg();
};
