// The Qt window of a dialog on its own, driven through a recording host: what it
// makes of keys, clicks, the close box and its own end.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "framework/qt/dialog_host.h"
#include "framework/qt/dialog_window.h"

using framework_detail::DialogHost;
using framework_detail::DialogWindow;

namespace {

constexpr int kName = 11;
constexpr int kNumber = 12;
constexpr int kGo = 13;

constexpr DialogControl kControls[] = {
    {kName, ControlKind::Edit, "", 5, 5, 60, 14, WS_BORDER},
    {kNumber, ControlKind::Edit, "", 5, 25, 60, 14, WS_BORDER},
    {kGo, ControlKind::PushButton, "Go", 5, 45, 40, 14, 0},
};
constexpr DialogTemplate kTemplate{"Host test", 120, 70, "MS Shell Dlg", 8, WS_SYSMENU, kControls};

// Records every call; rewrites Enter into Tab and drops F10 when asked to.
struct RecordingHost final : DialogHost {
  std::vector<MSG> keys;
  std::vector<std::pair<int, int>> commands;
  std::vector<unsigned> sysCommands;
  std::optional<CMenu> menu;
  int windowsGone = 0;

  bool TranslateKey(MSG& message) override {
    keys.push_back(message);
    if (message.wParam == VK_RETURN) message.wParam = VK_TAB;
    return message.wParam == VK_F10;
  }
  void Command(int id, int notification) override { commands.emplace_back(id, notification); }
  void SysCommand(unsigned id) override { sysCommands.push_back(id); }
  const CMenu* SystemMenu() override { return menu ? &*menu : nullptr; }
  void WindowGone() override { ++windowsGone; }
};

QWidget* Control(DialogWindow& window, int id) { return window.Find(id)->widget; }

int FocusedId(DialogWindow& window) { return window.ControlIdOf(QApplication::focusWidget()); }

TEST(DialogWindowAlone, KeysPassTheHostWithTheirControlAndActAsItLeavesThem) {
  RecordingHost host;
  DialogWindow window(host, kTemplate, nullptr);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  Control(window, kName)->setFocus();

  QTest::keyClick(Control(window, kName), Qt::Key_Return);  // rewritten: Tab
  EXPECT_EQ(FocusedId(window), kNumber);
  QTest::keyClick(Control(window, kNumber), Qt::Key_F10);  // dropped by the host
  QTest::keyClick(Control(window, kNumber), Qt::Key_A);    // not a dialog key: typed
  EXPECT_EQ(qobject_cast<QLineEdit*>(Control(window, kNumber))->text(), QStringLiteral("a"));

  ASSERT_EQ(host.keys.size(), 2u) << "only the keys the dialog's key handling knows";
  EXPECT_EQ(host.keys[0].message, WM_KEYDOWN);
  EXPECT_EQ(host.keys[0].wParam, VK_RETURN);
  EXPECT_EQ(host.keys[0].controlId, kName);
  EXPECT_EQ(host.keys[1].wParam, VK_F10);
  EXPECT_EQ(host.keys[1].controlId, kNumber);
  EXPECT_TRUE(host.commands.empty());
}

TEST(DialogWindowAlone, ClicksCloseBoxAndF1BecomeCommandsAndSystemCommands) {
  RecordingHost host;
  DialogWindow window(host, kTemplate, nullptr);
  window.show();
  QTest::mouseClick(Control(window, kGo), Qt::LeftButton);
  EXPECT_EQ(host.commands, (std::vector<std::pair<int, int>>{{kGo, BN_CLICKED}}));

  QTest::keyClick(Control(window, kName), Qt::Key_F1);  // no menu: no About entry to choose
  host.menu.emplace();
  QTest::keyClick(Control(window, kName), Qt::Key_F1);  // a menu without the About entry
  host.menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, "&About");
  QTest::keyClick(Control(window, kName), Qt::Key_F1);
  window.close();  // the close box and Alt+F4 come as a close event
  EXPECT_EQ(host.sysCommands, (std::vector<unsigned>{IDM_ABOUTBOX, SC_CLOSE}));
  EXPECT_TRUE(window.isVisible()) << "closing is the host's decision";
}

TEST(DialogWindowAlone, TheHostHearsOfTheWindowsEndOnceAndNothingAfterDisown) {
  RecordingHost host;
  delete new DialogWindow(host, kTemplate, nullptr);
  EXPECT_EQ(host.windowsGone, 1);

  RecordingHost letGo;
  auto* window = new DialogWindow(letGo, kTemplate, nullptr);
  window->show();
  window->Disown();
  QTest::mouseClick(Control(*window, kGo), Qt::LeftButton);
  window->close();
  delete window;
  EXPECT_TRUE(letGo.commands.empty());
  EXPECT_TRUE(letGo.sysCommands.empty());
  EXPECT_EQ(letGo.windowsGone, 0);
}

}  // namespace
