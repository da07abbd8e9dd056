#pragma once
// CWinApp: the application object. A program makes one instance of a class derived
// from it (in main) and calls its Run. Run creates the Qt application and calls
// InitInstance; when that returns false the program ends at once, when it returns
// true the event loop runs until the last window closes.

#include "framework/win_types.h"

class CWnd;

class CWinApp {
 public:
  CWinApp();
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual bool InitInstance();  // the base returns true
  virtual int ExitInstance();   // the program's exit status; the base returns 0
  int Run(int argc, char** argv);

  // nullptr when the program has no icon with this resource ID.
  HICON LoadIcon(unsigned resourceId) const;

  CWnd* m_pMainWnd = nullptr;

 private:
  int qtArgc_ = 0;  // QApplication keeps a reference to it
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
