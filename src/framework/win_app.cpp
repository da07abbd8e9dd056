#include "framework/win_app.h"

#include <QApplication>
#include <clocale>
#include <memory>

#include "framework/qt/icons.h"

namespace {

CWinApp* g_app = nullptr;

}  // namespace

CWinApp::CWinApp() { g_app = this; }

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

bool CWinApp::InitInstance() { return true; }

int CWinApp::ExitInstance() { return 0; }

int CWinApp::Run(int argc, char** argv) {
  std::unique_ptr<QApplication> application;
  int remaining = argc;
  if (!QCoreApplication::instance()) {
    qtArgc_ = argc;
    application = std::make_unique<QApplication>(qtArgc_, argv);
    remaining = qtArgc_;  // QApplication took its own options out of argv
  }
  arguments_.assign(argv + (remaining > 0 ? 1 : 0), argv + remaining);
  // Qt takes the locale from the environment; numbers are read and written
  // locale-free, and nothing may turn their decimal point into a comma.
  std::setlocale(LC_NUMERIC, "C");
  int status = 0;
  if (InitInstance()) status = QApplication::exec();
  const int exitStatus = ExitInstance();
  m_pMainWnd = nullptr;
  return status != 0 ? status : exitStatus;
}

HICON CWinApp::LoadIcon(unsigned resourceId) const {
  return framework_detail::FindIconResource(resourceId);
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }
