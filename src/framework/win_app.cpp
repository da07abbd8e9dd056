/*
 * Runs the application object's lifecycle and keeps its per-user profile in QSettings. The
 * constructor records the instance in g_app, and AfxGetApp and AfxGetMainWnd read it from there.
 * Run creates a QApplication if none exists and keeps the remaining arguments. It then calls
 * InitInstance, the event loop and ExitInstance, in that order. Each profile read or write opens
 * its own QSettings named by profileKey_, unless a ProfileWrites is alive; then all of them go
 * through the one QSettings it holds.
 */
#include "framework/win_app.h"

#include <QApplication>
#include <QSettings>
#include <clocale>
#include <memory>

#include "framework/qt/icons.h"

namespace {

// Each CWinApp constructor sets this, so the object made last is the one AfxGetApp returns.
CWinApp* g_app = nullptr;

}  // namespace

CWinApp::CWinApp() { g_app = this; }

CWinApp::~CWinApp() {
  // The pointer is cleared only when this is still the registered instance, so destroying an older
  // object leaves a newer one reachable.
  if (g_app == this) g_app = nullptr;
}

// Only the first of nested ProfileWrites opens the held QSettings; inner ones find heldProfile_
// set, get outermost_ false and share it.
CWinApp::ProfileWrites::ProfileWrites(CWinApp& app) : app_(app), outermost_(!app.heldProfile_) {
  if (outermost_) {
    app_.heldProfile_ = std::make_unique<QSettings>(QString::fromLatin1(app_.profileKey_),
                                                    QString::fromLatin1(app_.profileKey_));
  }
}

CWinApp::ProfileWrites::~ProfileWrites() {
  if (outermost_) app_.heldProfile_.reset();  // QSettings writes its file as it ends
}

bool CWinApp::InitInstance() { return true; }

int CWinApp::ExitInstance() { return 0; }

int CWinApp::Run(int argc, char** argv) {
  std::unique_ptr<QApplication> application;
  int remaining = argc;
  // When a Qt application already exists, none is created here and all argc arguments are kept.
  if (!QCoreApplication::instance()) {
    qtArgc_ = argc;
    application = std::make_unique<QApplication>(qtArgc_, argv);
    remaining = qtArgc_;  // QApplication took its own options out of argv
  }
  // The first argument, the program's name, is skipped; argc 3 with no Qt options gives the two
  // arguments after it.
  arguments_.assign(argv + (remaining > 0 ? 1 : 0), argv + remaining);
  // Qt takes the locale from the environment; numbers are read and written
  // locale-free, and nothing may turn their decimal point into a comma.
  std::setlocale(LC_NUMERIC, "C");
  int status = 0;
  // The event loop runs only when InitInstance accepts. ExitInstance runs in both cases, and a
  // nonzero loop status outranks its result.
  if (InitInstance()) status = QApplication::exec();
  const int exitStatus = ExitInstance();
  // After Run returns, AfxGetMainWnd answers nullptr.
  m_pMainWnd = nullptr;
  return status != 0 ? status : exitStatus;
}

HICON CWinApp::LoadIcon(unsigned resourceId) const {
  return framework_detail::FindIconResource(resourceId);
}

namespace {

// Profile texts are bytes (paths in the file-name encoding, Latin-1 names): kept as
// they are, byte for byte.
QString ProfileKey(const std::string& section, const std::string& entry) {
  return QString::fromLatin1(section) + QLatin1Char('/') + QString::fromLatin1(entry);
}

}  // namespace

std::string CWinApp::GetProfileString(const std::string& section, const std::string& entry,
                                      const std::string& defaultValue) const {
  const QVariant value = heldProfile_ ? heldProfile_->value(ProfileKey(section, entry))
                                     : QSettings(QString::fromLatin1(profileKey_),
                                                 QString::fromLatin1(profileKey_))
                                           .value(ProfileKey(section, entry));
  // Only a missing entry gives the default; an entry stored as empty text comes back empty.
  if (!value.isValid()) return defaultValue;
  const QByteArray bytes = value.toByteArray();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool CWinApp::WriteProfileString(const std::string& section, const std::string& entry,
                                 const std::string& value) {
  const QByteArray bytes(value.data(), static_cast<qsizetype>(value.size()));
  // Held writes are not synced here, so status reports only the errors known so far; the file is
  // written when the outermost ProfileWrites ends.
  if (heldProfile_) {
    heldProfile_->setValue(ProfileKey(section, entry), bytes);
    return heldProfile_->status() == QSettings::NoError;
  }
  QSettings profile(QString::fromLatin1(profileKey_), QString::fromLatin1(profileKey_));
  profile.setValue(ProfileKey(section, entry), bytes);
  // sync writes the file now, so the status returned covers this write.
  profile.sync();
  return profile.status() == QSettings::NoError;
}

int CWinApp::GetProfileInt(const std::string& section, const std::string& entry,
                           int defaultValue) const {
  const QVariant stored = heldProfile_ ? heldProfile_->value(ProfileKey(section, entry))
                                      : QSettings(QString::fromLatin1(profileKey_),
                                                  QString::fromLatin1(profileKey_))
                                            .value(ProfileKey(section, entry));
  // A missing entry, or text that is not an integer such as "abc", leaves isNumber false and gives
  // the default.
  bool isNumber = false;
  const int value = stored.toInt(&isNumber);
  return isNumber ? value : defaultValue;
}

bool CWinApp::WriteProfileInt(const std::string& section, const std::string& entry, int value) {
  if (heldProfile_) {
    heldProfile_->setValue(ProfileKey(section, entry), value);
    return heldProfile_->status() == QSettings::NoError;
  }
  QSettings profile(QString::fromLatin1(profileKey_), QString::fromLatin1(profileKey_));
  profile.setValue(ProfileKey(section, entry), value);
  profile.sync();
  return profile.status() == QSettings::NoError;
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }
