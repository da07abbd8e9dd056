#include "app/about_dlg.h"

#include "app/dialog_templates.h"

CAboutDlg::CAboutDlg() : CDialogEx(kAboutBoxTemplate) {}
