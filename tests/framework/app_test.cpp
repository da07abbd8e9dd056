// The application object, the icon resources and the file dialog's test seam.

#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "framework/qt/icons.h"
#include "test_support.h"

namespace {

struct TestApp : CWinApp {
  bool showDialog = false;
  int dialogResult = 0;
  int exitStatus = 7;
  bool InitInstance() override {
    CWinApp::InitInstance();
    if (showDialog) {
      DemoDialog dialog;
      m_pMainWnd = &dialog;
      QTimer::singleShot(0, [&] {
        EXPECT_EQ(AfxGetMainWnd(), &dialog);
        dialog.EndDialog(IDOK);
      });
      dialogResult = dialog.DoModal();
      m_pMainWnd = nullptr;
    }
    return false;
  }
  int ExitInstance() override { return exitStatus; }
};

// InitInstance returning false ends Run at once with ExitInstance's status; a modal
// main window run inside it gets its result.
TEST(WinApp, RunEndsWhenInitInstanceReturnsFalse) {
  for (bool showDialog : {false, true}) {
    TestApp app;
    app.showDialog = showDialog;
    EXPECT_EQ(AfxGetApp(), &app);
    char name[] = "tanjova";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(app.Run(1, argv), 7);
    EXPECT_EQ(app.dialogResult, showDialog ? IDOK : 0);
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
}

// The program's arguments after its name reach the application object as they were
// given (blanks and non-ASCII bytes included): the files a file manager opens it with.
TEST(WinApp, KeepsTheArgumentsAfterTheProgramName) {
  TestApp app;
  char name[] = "tanjova";
  char first[] = "points 1.csv";
  char second[] = "T\xC3\xA9l\xC3\xA9k.txt";
  char* argv[] = {name, first, second, nullptr};
  app.Run(3, argv);
  EXPECT_EQ(app.CommandLineArguments(), (std::vector<std::string>{first, second}));

  TestApp alone;
  char* onlyName[] = {name, nullptr};
  alone.Run(1, onlyName);
  EXPECT_TRUE(alone.CommandLineArguments().empty());
}

// Profile values written together (one file write for the lot) read back at once, and
// are in the profile's file when the writes end, the bytes of a text as they were.
TEST(WinApp, ProfileWritesTogetherReachTheFileWhenTheyEnd) {
  const QTemporaryDir profiles;
  ASSERT_TRUE(profiles.isValid());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profiles.path());
  CWinApp app;
  app.SetRegistryKey("ProfileTest");
  const std::string name = "T\xC3\xA9l\xC3\xA9k Bahang";
  {
    const CWinApp::ProfileWrites together(app);
    app.WriteProfileString("Settings", "Name", name);
    app.WriteProfileInt("Settings", "Count", 42);
    {
      const CWinApp::ProfileWrites inner(app);  // within the outer: nothing of its own
      app.WriteProfileInt("Settings", "Inner", -3);
    }
    EXPECT_EQ(app.GetProfileString("Settings", "Name"), name);
    EXPECT_EQ(app.GetProfileInt("Settings", "Count", 0), 42);
  }
  // The file read as it is (any new settings object would write what is pending).
  QFile file(profiles.path() + "/ProfileTest/ProfileTest.conf");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.contains("Count=42")) << text.toStdString();
  EXPECT_TRUE(text.contains("Inner=-3")) << text.toStdString();
  EXPECT_EQ(app.GetProfileInt("Settings", "Inner", 0), -3);
  const QSettings reread(profiles.path() + "/ProfileTest/ProfileTest.conf", QSettings::IniFormat);
  EXPECT_EQ(reread.value("Settings/Name").toByteArray().toStdString(), name);
}

TEST(Icons, TheProgramIconLoadsAndDecoratesTheWindow) {
  TestApp app;
  HICON icon = app.LoadIcon(128);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(app.LoadIcon(129), nullptr);

  auto dialog = ShowDialog(std::make_unique<DemoDialog>());
  EXPECT_EQ(dialog->GetIcon(ICON_BIG), icon);
  EXPECT_EQ(dialog->GetIcon(ICON_SMALL), icon);
  const QIcon shown = dialog->GetQtWidget()->windowIcon();
  for (int size : {16, 32, 48}) {
    const QImage image = shown.pixmap(size).toImage();
    ASSERT_EQ(image.width(), size);
    // Opaque in the middle, transparent in the corner outside the rounded sheet.
    EXPECT_EQ(image.pixelColor(size / 2, size / 2).alpha(), 255) << size;
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << size;
  }

  auto about = ShowDialog(std::make_unique<DemoAboutDialog>());
  bool found = false;
  for (QLabel* label : about->GetQtWidget()->findChildren<QLabel*>()) {
    if (!label->pixmap().isNull()) {
      found = true;
      EXPECT_EQ(label->size(), QSize(32, 32));
      EXPECT_EQ(label->pixmap().deviceIndependentSize().toSize(), QSize(32, 32));
    }
  }
  EXPECT_TRUE(found) << "the icon control shows the icon";
}

// With a hook in place the file dialog is not shown: the hook's answer is the
// user's, a path as bytes in the file-name encoding or a cancel.
TEST(FileDialog, TheHookStandsInForTheDialog) {
  struct Case {
    std::optional<std::string> chosen;
    int result;
    std::string path;
  };
  const Case cases[] = {
      {std::string("/tmp/points.csv"), IDOK, "/tmp/points.csv"},
      {std::string("/tmp/T\xC3\xA9l\xC3\xA9ok.csv"), IDOK, "/tmp/T\xC3\xA9l\xC3\xA9ok.csv"},
      {std::nullopt, IDCANCEL, ""},
  };
  for (const Case& c : cases) {
    int calls = 0;
    SetFileDialogHook([&](const CFileDialog&) -> std::optional<std::string> {
      ++calls;
      return c.chosen;
    });
    CFileDialog dialog(true);
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(dialog.GetPathName(), c.path);
    EXPECT_EQ(calls, 1);
  }
  SetFileDialogHook(nullptr);
}

}  // namespace
