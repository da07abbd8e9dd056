// The Qt window of a dialog on its own, driven through a recording host: what it
// makes of keys, clicks, the close box and its own end.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "framework/qt/dialog_host.h"
#include "framework/qt/dialog_window.h"

using framework_detail::DialogHost;
using framework_detail::DialogWindow;

namespace {

// Control IDs for the small template below; the 99 used in a later test matches none of them.
constexpr int kName = 11;
constexpr int kNumber = 12;
constexpr int kGo = 13;
constexpr int kChoice = 14;
constexpr int kCanvas = 15;

// Each entry gives id, kind, text, then x, y, cx and cy in dialog units, then style; both edits
// carry WS_BORDER.
constexpr DialogControl kControls[] = {
    {kName, ControlKind::Edit, "", 5, 5, 60, 14, WS_BORDER},
    {kNumber, ControlKind::Edit, "", 5, 25, 60, 14, WS_BORDER},
    {kGo, ControlKind::PushButton, "Go", 5, 45, 40, 14, 0},
    {kChoice, ControlKind::DropDownList, "", 70, 5, 40, 40, 0},
    {kCanvas, ControlKind::OwnerDrawn, "", 70, 25, 40, 30, 0},
};
// A window of 120 by 70 dialog units in 8-point MS Shell Dlg, with a system menu and a sizing
// frame.
constexpr DialogTemplate kTemplate{
    "Host test", 120, 70, "MS Shell Dlg", 8, WS_SYSMENU | WS_THICKFRAME, kControls};

// Records every call; rewrites Enter into Tab and drops F10 when asked to.
struct RecordingHost final : DialogHost {
  // Each key is recorded as it arrives, before TranslateKey rewrites it, so the Enter test still
  // sees VK_RETURN.
  std::vector<MSG> keys;
  std::vector<std::pair<int, int>> commands;
  std::vector<unsigned> sysCommands;
  // Posted compares by value with a defaulted ==, so a whole sequence of posts can be checked in
  // one EXPECT_EQ.
  struct Posted {
    unsigned message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Posted&) const = default;
  };
  std::vector<Posted> messages;
  std::vector<std::vector<std::string>> dropped;
  std::vector<int> drawn;
  std::vector<std::pair<int, MouseMessage>> mice;
  // Empty until a test emplaces it; while it is empty, SystemMenu returns null.
  std::optional<CMenu> menu;
  // Counts WindowGone calls; the window's end should raise it exactly once, and never after
  // Disown.
  int windowsGone = 0;

  // The key is rewritten in place, and the window acts on the result: Enter becomes Tab. The
  // return value is judged after the rewrite, so only F10 is dropped, never a rewritten Enter.
  bool TranslateKey(MSG& message) override {
    keys.push_back(message);
    if (message.wParam == VK_RETURN) message.wParam = VK_TAB;
    return message.wParam == VK_F10;
  }
  void Command(int id, int notification) override { commands.emplace_back(id, notification); }
  void SysCommand(unsigned id) override { sysCommands.push_back(id); }
  void Message(unsigned message, WPARAM wParam, LPARAM lParam) override {
    messages.push_back({message, wParam, lParam});
  }
  void FilesDropped(const std::vector<std::string>& paths) override { dropped.push_back(paths); }
  // Fills the whole clip box with one colour, so the painting test can read that colour at the
  // control's centre.
  void DrawControl(int id, CDC& dc) override {
    drawn.push_back(id);
    dc.FillSolidRect(dc.GetClipBox(), RGB(0, 128, 255));
  }
  void ControlMouse(int id, const MouseMessage& mouse) override { mice.emplace_back(id, mouse); }
  const CMenu* SystemMenu() override { return menu ? &*menu : nullptr; }
  void WindowGone() override { ++windowsGone; }
};

// Find's result is used without a check, so id must be one of the template's IDs.
QWidget* Control(DialogWindow& window, int id) { return window.Find(id)->widget; }

// Maps the focus widget back to its template ID.
int FocusedId(DialogWindow& window) { return window.ControlIdOf(QApplication::focusWidget()); }

TEST(DialogWindowAlone, KeysPassTheHostWithTheirControlAndActAsItLeavesThem) {
  RecordingHost host;
  DialogWindow window(host, kTemplate, nullptr);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  Control(window, kName)->setFocus();

  // The rewritten Tab moves the focus from kName to kNumber, the next control in template order.
  QTest::keyClick(Control(window, kName), Qt::Key_Return);  // rewritten: Tab
  EXPECT_EQ(FocusedId(window), kNumber);
  QTest::keyClick(Control(window, kNumber), Qt::Key_F10);  // dropped by the host
  QTest::keyClick(Control(window, kNumber), Qt::Key_A);    // not a dialog key: typed
  EXPECT_EQ(qobject_cast<QLineEdit*>(Control(window, kNumber))->text(), QStringLiteral("a"));

  // Only Return and F10 reached TranslateKey; the letter A went straight to the edit.
  ASSERT_EQ(host.keys.size(), 2u) << "only the keys the dialog's key handling knows";
  EXPECT_EQ(host.keys[0].message, WM_KEYDOWN);
  EXPECT_EQ(host.keys[0].wParam, VK_RETURN);
  EXPECT_EQ(host.keys[0].controlId, kName);
  EXPECT_EQ(host.keys[1].wParam, VK_F10);
  EXPECT_EQ(host.keys[1].controlId, kNumber);
  // Typing the A raised EN_CHANGE; neither the rewritten Enter nor the dropped F10 produced a
  // command.
  EXPECT_EQ(host.commands, (std::vector<std::pair<int, int>>{{kNumber, EN_CHANGE}}))
      << "typing changed the text";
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
  // Of the three F1 presses, only the third, with an About entry present, gave IDM_ABOUTBOX; the
  // close event became SC_CLOSE.
  EXPECT_EQ(host.sysCommands, (std::vector<unsigned>{IDM_ABOUTBOX, SC_CLOSE}));
  EXPECT_TRUE(window.isVisible()) << "closing is the host's decision";
}

TEST(DialogWindowAlone, TheHostHearsOfTheWindowsEndOnceAndNothingAfterDisown) {
  RecordingHost host;
  // A window destroyed without ever being shown still calls WindowGone once.
  delete new DialogWindow(host, kTemplate, nullptr);
  EXPECT_EQ(host.windowsGone, 1);

  RecordingHost letGo;
  auto* window = new DialogWindow(letGo, kTemplate, nullptr);
  window->show();
  // After Disown, the click, the close and the deletion reach no host method at all.
  window->Disown();
  QTest::mouseClick(Control(*window, kGo), Qt::LeftButton);
  window->close();
  delete window;
  EXPECT_TRUE(letGo.commands.empty());
  EXPECT_TRUE(letGo.sysCommands.empty());
  EXPECT_EQ(letGo.windowsGone, 0);
}

// Messages posted from another thread arrive on the window's thread in order; one
// still queued when the window goes is dropped.
TEST(DialogWindowAlone, PostedMessagesArriveInOrderAndNotAfterTheWindow) {
  RecordingHost host;
  auto* window = new DialogWindow(host, kTemplate, nullptr);
  std::thread poster([window] {
    // lParam carries -i, so the check tells each post apart by both wParam and lParam.
    for (int i = 1; i <= 3; ++i) window->Post(WM_APP + 1, static_cast<WPARAM>(i), -i);
  });
  poster.join();
  EXPECT_TRUE(host.messages.empty()) << "queued, not called on the posting thread";
  // processEvents delivers the queued posts on this thread, in the order they were posted.
  QApplication::processEvents();
  using Posted = RecordingHost::Posted;
  EXPECT_EQ(host.messages,
            (std::vector<Posted>{{WM_APP + 1, 1, -1}, {WM_APP + 1, 2, -2}, {WM_APP + 1, 3, -3}}));
  // This fourth post is still queued when the window is deleted, so processing afterwards leaves
  // three messages.
  window->Post(WM_APP + 2, 0, 0);
  delete window;
  QApplication::processEvents();
  EXPECT_EQ(host.messages.size(), 3u);
}

TEST(DialogWindowAlone, DroppedLocalFilesReachTheHost) {
  RecordingHost host;
  DialogWindow window(host, kTemplate, nullptr);
  window.setAcceptDrops(true);
  window.show();
  QMimeData data;
  // One local file and one remote URL; only the local path, as a plain string, reaches
  // FilesDropped.
  data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/points 1.csv")),
                QUrl(QStringLiteral("https://example.org/remote.csv"))});
  QMimeData text;
  text.setText(QStringLiteral("not a file"));
  for (const QMimeData* dragged : std::vector<const QMimeData*>{&data, &text}) {
    const QPoint at(window.width() - 2, window.height() - 2);  // beside every control
    QDragEnterEvent enter(at, Qt::CopyAction, dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // Only the data carrying URLs is accepted at drag enter; the plain-text drop that follows adds
    // nothing to dropped.
    EXPECT_EQ(enter.isAccepted(), dragged == &data);
    QDragMoveEvent move(at, Qt::CopyAction, dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    QDropEvent drop(at, Qt::CopyAction, dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
  }
  EXPECT_EQ(host.dropped, (std::vector<std::vector<std::string>>{{"/tmp/points 1.csv"}}));
}

// One notch of the wheel over a drop-down list changes it only when it has the focus.
TEST(DialogWindowAlone, TheWheelTurnsADropDownOnlyWithTheFocus) {
  RecordingHost host;
  DialogWindow window(host, kTemplate, nullptr);
  auto* combo = qobject_cast<QComboBox*>(Control(window, kChoice));
  // The items are added directly on the QComboBox before the window shows, and index 1 is
  // selected.
  combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  combo->setCurrentIndex(1);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto notch = [&] {
    const QPointF at(combo->width() / 2.0, combo->height() / 2.0);
    // A delta of -120 is one notch downwards, which moves the focused list from index 1 to index
    // 2.
    QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
  };
  Control(window, kName)->setFocus();
  notch();
  EXPECT_EQ(combo->currentIndex(), 1) << "without the focus";
  combo->setFocus();
  notch();
  EXPECT_EQ(combo->currentIndex(), 2) << "with the focus";
}

// Controls of the dynamic layout move and grow by their share of the growth; the
// others stay; the window never gets smaller than its template.
TEST(DialogWindowAlone, ControlsFollowTheGrowthByTheirShares) {
  RecordingHost host;
  DialogWindow window(host, kTemplate, nullptr);
  window.show();
  const QSize start = window.size();
  // The minimum size equals the starting size, so the window cannot be made smaller than its
  // template.
  EXPECT_EQ(window.minimumSize(), start);
  const QRect name = Control(window, kName)->geometry();
  const QRect number = Control(window, kNumber)->geometry();
  const QRect go = Control(window, kGo)->geometry();
  // Shares are percentages: move x, move y, grow x, grow y. For a growth of 100 by 40, kName's 100
  // widens it by 100, and kGo's {50, 100} moves it by (50, 40).
  ASSERT_TRUE(window.AddDynamicItem(kName, {0, 0, 100, 0}));
  ASSERT_TRUE(window.AddDynamicItem(kGo, {50, 100, 0, 0}));
  // 99 names no control, so the item is refused.
  EXPECT_FALSE(window.AddDynamicItem(99, {}));
  window.resize(start + QSize(100, 40));
  EXPECT_EQ(Control(window, kName)->geometry(), name.adjusted(0, 0, 100, 0));
  EXPECT_EQ(Control(window, kNumber)->geometry(), number);
  EXPECT_EQ(Control(window, kGo)->geometry(), go.translated(50, 40));
  // Back at the start size, kGo returns exactly to its template place.
  window.resize(start);
  EXPECT_EQ(Control(window, kGo)->geometry(), go);

  // Placed anew: as the template would have put it, then following its new shares.
  ASSERT_TRUE(window.MoveDynamicItem(kNumber, 5, 45, 60, 14, {0, 0, 50, 0}));
  window.resize(start + QSize(100, 40));
  EXPECT_EQ(Control(window, kNumber)->geometry(),
            QRect(go.topLeft(), number.size()).adjusted(0, 0, 50, 0));
}

// An owner-drawn control is painted by the host, with its own pixels.
TEST(DialogWindowAlone, TheHostPaintsOwnerDrawnControls) {
  RecordingHost host;
  DialogWindow window(host, kTemplate, nullptr);
  window.show();
  QWidget* canvas = Control(window, kCanvas);
  // grab paints the canvas, and that painting is the single DrawControl call checked below.
  const QImage picture = canvas->grab().toImage();
  EXPECT_EQ(host.drawn, std::vector<int>{kCanvas});
  EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(0, 128, 255));
  // The owner-drawn canvas never takes the focus.
  EXPECT_EQ(canvas->focusPolicy(), Qt::NoFocus);
}

// The mouse over an owner-drawn control reaches the host in the control's pixels: moves
// (with the left button's state), the left button, the wheel's turn and the leaving.
TEST(DialogWindowAlone, TheMouseOverOwnerDrawnControlsReachesTheHost) {
  RecordingHost host;
  DialogWindow window(host, kTemplate, nullptr);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QWidget* canvas = Control(window, kCanvas);
  QTest::mouseMove(canvas, QPoint(5, 6));
  QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(7, 8));
  QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(9, 10));
  QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(11, 12));
  QTest::mousePress(canvas, Qt::RightButton, Qt::NoModifier, QPoint(1, 1));  // not the left
  QWheelEvent wheel(QPointF(13, 14), canvas->mapToGlobal(QPointF(13, 14)), QPoint(),
                    QPoint(0, -WHEEL_DELTA), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QApplication::sendEvent(canvas, &wheel);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(canvas, &leave);

  std::vector<MouseMessage> seen;
  for (const auto& [id, mouse] : host.mice) {
    EXPECT_EQ(id, kCanvas);
    // Keeps every message that is not a move, but only the move at x 5, since pressing and
    // releasing can produce further moves.
    if (mouse.message != WM_MOUSEMOVE || mouse.point.x == 5) seen.push_back(mouse);
  }
  // At least six messages are expected: the move, the left down and up, the double click, the
  // wheel and the leave.
  ASSERT_GE(seen.size(), 6u);
  const auto at = [&](std::size_t i) {
    return std::tuple(seen[i].message, seen[i].point.x, seen[i].point.y, seen[i].keys);
  };
  EXPECT_EQ(at(0), std::tuple(WM_MOUSEMOVE, 5, 6, 0u));
  // keys carries MK_LBUTTON while the left button is down and 0 after it is released.
  EXPECT_EQ(at(1), std::tuple(WM_LBUTTONDOWN, 7, 8, MK_LBUTTON));
  EXPECT_EQ(at(2), std::tuple(WM_LBUTTONUP, 9, 10, 0u));
  // A double click: a press and release, then the double click itself.
  EXPECT_NE(std::find_if(seen.begin(), seen.end(),
                         [](const MouseMessage& m) { return m.message == WM_LBUTTONDBLCLK; }),
            seen.end());
  // The wheel message keeps the turn's sign and size, -WHEEL_DELTA for one notch down, with the
  // point in the canvas's own pixels.
  EXPECT_EQ(seen[seen.size() - 2].message, WM_MOUSEWHEEL);
  EXPECT_EQ(seen[seen.size() - 2].wheelDelta, -WHEEL_DELTA);
  EXPECT_EQ(seen[seen.size() - 2].point.x, 13);
  EXPECT_EQ(seen.back().message, WM_MOUSELEAVE);
}

}  // namespace
