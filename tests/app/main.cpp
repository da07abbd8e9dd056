// The window's tests run inside one Qt application (offscreen when headless).
// Listing the tests needs no application, so test discovery runs without a display.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  QApplication application(argc, argv);
  // The window's profile is kept in a folder of the tests' own, never the user's
  // (each test of the window points it at a fresh one).
  const QTemporaryDir profiles(QDir::tempPath() + QStringLiteral("/tanjova-profiles-XXXXXX"));
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profiles.path());
  return RUN_ALL_TESTS();
}
