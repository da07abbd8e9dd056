// The dialog built from a template: dialog units, layout, tab order, the key
// handling and its pre-translation hook, the system menu stand-in, commands.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "framework/qt/dialog_units.h"
#include "framework/qt/dialog_window.h"
#include "test_support.h"

using framework_detail::DialogBaseUnits;
using framework_detail::DialogFont;
using framework_detail::MeasureBaseUnits;
using framework_detail::MulDiv;

namespace {

TEST(DialogUnits, MulDivRoundsHalfAwayFromZero) {
  struct Case {
    int number, numerator, denominator, expected;
  };
  const Case cases[] = {
      {7, 6, 4, 11},   {5, 6, 4, 8},  {1, 6, 4, 2},     {3, 13, 8, 5},
      {5, 13, 8, 8},   {4, 13, 8, 7}, {-7, 6, 4, -11},  {7, -6, 4, -11},
      {-7, -6, 4, 11}, {0, 6, 4, 0},  {503, 7, 4, 880}, {282, 15, 8, 529},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
        << c.number << "*" << c.numerator << "/" << c.denominator;
  }
}

// The average width is that of the 52 Latin letters, rounded; the height is the
// font's; both follow the font, so a larger font gives a larger dialog.
TEST(DialogUnits, BaseUnitsAreMeasuredFromTheDialogFont) {
  DialogBaseUnits previous{};
  for (int points : {8, 11, 16}) {
    const QFont font = DialogFont("MS Shell Dlg", points);
    const QFontMetrics metrics(font);
    const DialogBaseUnits units = MeasureBaseUnits(font);
    const double letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(units.cx, static_cast<int>(std::floor(letters / 52 + 0.5))) << points << " pt";
    EXPECT_EQ(units.cy, metrics.height()) << points << " pt";
    EXPECT_GT(units.cx, previous.cx) << points << " pt";
    EXPECT_GT(units.cy, previous.cy) << points << " pt";
    previous = units;
  }
}

TEST(DialogUnits, MsShellDlgStandsForTheSystemSansFont) {
  const QFont font = DialogFont("MS Shell Dlg", 8);
  EXPECT_EQ(font.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  EXPECT_EQ(font.pointSize(), 8);
}

// Controls sit where their dialog units say, with the dialog's own font, at any
// font size; labels and check boxes are never narrower than their text.
TEST(DialogLayout, ControlsAreMappedWithTheMeasuredUnitsAndTextIsNeverClipped) {
  for (int points : {8, 14}) {
    DialogTemplate dialogTemplate = kDemoMainTemplate;
    dialogTemplate.pointSize = points;
    auto dialog = ShowDialog(std::make_unique<DemoDialog>(dialogTemplate));
    QWidget* window = dialog->GetQtWidget();
    const DialogBaseUnits units = MeasureBaseUnits(window->font());
    auto x = [&](int dlu) { return MulDiv(dlu, units.cx, 4); };
    auto y = [&](int dlu) { return MulDiv(dlu, units.cy, 8); };
    const int cx = dialogTemplate.cx, cy = dialogTemplate.cy;
    EXPECT_EQ(window->size(), QSize(x(cx), y(cy))) << points << " pt";
    EXPECT_EQ(dialog->DialogUnitsToPixelsX(cx), x(cx));
    EXPECT_EQ(dialog->DialogUnitsToPixelsY(cy), y(cy));

    auto* built = dynamic_cast<framework_detail::DialogWindow*>(window);
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(built->Controls().size(), dialogTemplate.controls.size());
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
      const DialogControl& control = dialogTemplate.controls[i];
      QWidget* widget = built->Controls()[i].widget;
      if (control.kind == ControlKind::Label) {
        EXPECT_EQ(widget->x(), x(control.x)) << control.text;  // its height: see below
      } else {
        EXPECT_EQ(widget->pos(), QPoint(x(control.x), y(control.y))) << control.text;
      }
      const QRect rect = widget->geometry();
      std::string what = control.text;
      what += " id " + std::to_string(control.id);
      what += " at " + std::to_string(points) + " pt";
      if (control.kind == ControlKind::DropDownList) {
        EXPECT_EQ(rect.width(), x(control.cx)) << what;
      } else if (control.kind == ControlKind::Label || control.kind == ControlKind::CheckBox) {
        EXPECT_GE(rect.width(), x(control.cx)) << what;
        EXPECT_GE(rect.width(), widget->sizeHint().width()) << what;
        EXPECT_EQ(rect.height(), y(control.cy)) << what;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
          EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), rect.width()) << what;
          EXPECT_LE(label->fontMetrics().height(), rect.height()) << what;
        }
      } else {
        EXPECT_EQ(rect.size(), QSize(x(control.cx), y(control.cy))) << what;
      }
    }
    // A label is centred on the height of the box it names, to its right (on the first
    // line of a box of several lines, as high as a one-line edit); one with nothing
    // beside it stays where the template puts it.
    const std::pair<const char*, int> named[] = {
        {"From", kFrom}, {"Negeri", kNegeri}, {"Header", kHeader}, {"Result:", kResult}};
    for (const auto& [text, id] : named) {
      QLabel* label = nullptr;
      for (QLabel* candidate : window->findChildren<QLabel*>()) {
        if (candidate->text() == QLatin1String(text)) label = candidate;
      }
      ASSERT_NE(label, nullptr) << text;
      const QRect box = WidgetOf(*dialog, id)->geometry();
      const bool severalLines = qobject_cast<QPlainTextEdit*>(WidgetOf(*dialog, id)) != nullptr;
      const int centre = severalLines ? box.top() + y(14) / 2 : box.center().y();
      EXPECT_NEAR(label->geometry().center().y(), centre, 1) << text << " at " << points << " pt";
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
      if (label->text() == QLatin1String("Column")) EXPECT_EQ(label->y(), y(28));
    }
  }
}

TEST(DialogLayout, KindsBecomeTheirWidgetsAndOnlyControlsWithIdsAreTabStops) {
  auto dialog = ShowDialog(std::make_unique<DemoDialog>());
  QWidget* window = dialog->GetQtWidget();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Demo"));
  EXPECT_TRUE(qobject_cast<QComboBox*>(WidgetOf(*dialog, kFrom)));
  EXPECT_TRUE(qobject_cast<QCheckBox*>(WidgetOf(*dialog, kDms)));
  EXPECT_EQ(qobject_cast<QCheckBox*>(WidgetOf(*dialog, kDms))->text(),
            QString::fromUtf8("dd\u00B0mm'ss\""));
  EXPECT_TRUE(qobject_cast<QLineEdit*>(WidgetOf(*dialog, kFileInput))->isReadOnly());
  EXPECT_FALSE(qobject_cast<QLineEdit*>(WidgetOf(*dialog, kHeader))->isReadOnly());
  // A multi-line read-only edit: wrapped text, no frame, Tab leaves it.
  auto* result = qobject_cast<QPlainTextEdit*>(WidgetOf(*dialog, kResult));
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->isReadOnly());
  EXPECT_EQ(result->frameShape(), QFrame::NoFrame);
  EXPECT_EQ(result->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_TRUE(result->tabChangesFocus());
  for (QLabel* label : window->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus) << label->text().toStdString();
  }
  for (QGroupBox* box : window->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus) << box->title().toStdString();
    // The "Output" box frames the degrees-minutes-seconds check box that comes before
    // it in the template: the box must not take its clicks.
    EXPECT_TRUE(box->testAttribute(Qt::WA_TransparentForMouseEvents));
  }
  auto* dms = qobject_cast<QCheckBox*>(WidgetOf(*dialog, kDms));
  QTest::mouseClick(dms, Qt::LeftButton, {}, QPoint(6, dms->height() / 2));
  EXPECT_TRUE(dms->isChecked());
  EXPECT_EQ(FocusedId(), kDms);
}

// Walks the tab stops by pressing `key` (with `modifiers`) once per stop and once
// more, and returns the IDs that had the focus after each press.
std::vector<int> WalkWith(DemoDialog& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  std::vector<int> visited;
  for (std::size_t i = 0; i <= kDemoTabStops.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    visited.push_back(FocusedId());
  }
  (void)dialog;
  return visited;
}

std::vector<int> ExpectedWalk(bool forward) {
  std::vector<int> walk;
  const int n = static_cast<int>(kDemoTabStops.size());
  for (int i = 1; i <= n + 1; ++i) walk.push_back(kDemoTabStops[((forward ? i : -i) % n + n) % n]);
  return walk;
}

// Template order is tab order: Tab walks it forwards, Shift+Tab backwards. With the
// window's pre-translation, Enter and Escape walk it the same way and still press
// nothing and close nothing.
TEST(DialogKeys, TabAndRewrittenEnterOrEscapeWalkTheTabStopsInTemplateOrder) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool forward;
  };
  const Case cases[] = {
      {"Tab", Qt::Key_Tab, Qt::NoModifier, true},
      {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, false},
      {"Enter", Qt::Key_Return, Qt::NoModifier, true},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
      {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, false},
      {"Escape", Qt::Key_Escape, Qt::NoModifier, true},
      {"Shift+Escape", Qt::Key_Escape, Qt::ShiftModifier, false},
  };
  for (const Case& c : cases) {
    auto demo = std::make_unique<DemoDialog>();
    demo->rewriteEnterAndEscape = true;
    auto dialog = ShowDialog(std::move(demo));
    ASSERT_EQ(FocusedId(), kFrom) << "the first tab stop has the focus at the start";
    EXPECT_EQ(WalkWith(*dialog, c.key, c.modifiers), ExpectedWalk(c.forward)) << c.name;
    EXPECT_TRUE(dialog->commands.empty()) << c.name;
    EXPECT_TRUE(dialog->GetQtWidget()->isVisible()) << c.name;
    EXPECT_EQ(dialog->GetResult(), 0) << c.name;
  }
}

// Without a rewrite, Enter and Escape do nothing in any control: no button is
// pressed (not even the default one), the dialog stays open, the focus stays.
TEST(DialogKeys, EnterAndEscapeNeitherPressNorCloseByDefault) {
  auto dialog = ShowDialog(std::make_unique<DemoDialog>());
  for (int id : kDemoTabStops) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      WidgetOf(*dialog, id)->setFocus();
      QTest::keyClick(WidgetOf(*dialog, id), key);
      EXPECT_EQ(FocusedId(), id) << id << " key " << key;
    }
  }
  EXPECT_TRUE(dialog->commands.empty());
  EXPECT_TRUE(dialog->GetQtWidget()->isVisible());

  auto about = ShowDialog(std::make_unique<DemoAboutDialog>());
  QWidget* ok = WidgetOf(*about, IDOK);
  ASSERT_TRUE(qobject_cast<QPushButton*>(ok)->isDefault());
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Enter}) QTest::keyClick(ok, key);
  EXPECT_TRUE(about->GetQtWidget()->isVisible());
  EXPECT_EQ(about->GetResult(), 0);
  // Its OK button, clicked, ends it through the default OnOK.
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_FALSE(about->GetQtWidget()->isVisible());
  EXPECT_EQ(about->GetResult(), IDOK);
}

TEST(DialogKeys, PreTranslateMessageSeesTheKeyAndTheControlItIsAimedAt) {
  struct Spy : DemoDialog {
    std::vector<MSG> seen;
    bool PreTranslateMessage(MSG* pMsg) override {
      seen.push_back(*pMsg);
      return pMsg->wParam == VK_TAB;  // drops Tab
    }
  };
  auto dialog = ShowDialog(std::make_unique<Spy>());
  QTest::keyClick(WidgetOf(*dialog, kFrom), Qt::Key_Return);
  QTest::keyClick(WidgetOf(*dialog, kFrom), Qt::Key_Tab);
  ASSERT_EQ(dialog->seen.size(), 2u);
  EXPECT_EQ(dialog->seen[0].message, WM_KEYDOWN);
  EXPECT_EQ(dialog->seen[0].wParam, VK_RETURN);
  EXPECT_EQ(dialog->seen[0].controlId, kFrom);
  EXPECT_EQ(dialog->seen[1].wParam, VK_TAB);
  EXPECT_EQ(FocusedId(), kFrom) << "a key the hook drops does not move the focus";
}

// What a right click makes of itself: a mouse context-menu request to the widget
// under the pointer, passed on to its parent while nobody takes it.
void RightClick(QWidget* widget, QPoint at) {
  QWidget* target = widget->childAt(at) ? widget->childAt(at) : widget;
  const QPoint local = target->mapFrom(widget, at);
  QContextMenuEvent event(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
  QApplication::sendEvent(target, &event);
}

// Every way of opening the system menu shows the same entries; choosing About sends
// system command 16 to OnSysCommand.
TEST(SystemMenu, OpensAsTheContextMenuAndSendsTheAboutCommand) {
  struct Opener {
    const char* name;
    void (*open)(DemoDialog&);
  };
  const Opener openers[] = {
      {"right click on the dialog",
       [](DemoDialog& d) { RightClick(d.GetQtWidget(), QPoint(4, 4)); }},
      {"right click on a label",
       [](DemoDialog& d) { RightClick(d.GetQtWidget()->findChild<QLabel*>(), QPoint(2, 2)); }},
      {"right click in the list",
       [](DemoDialog& d) { RightClick(WidgetOf(d, kList), QPoint(20, 40)); }},
      {"Menu key in a combo",
       [](DemoDialog& d) { QTest::keyClick(WidgetOf(d, kFrom), Qt::Key_Menu); }},
      {"Shift+F10 in an edit",
       [](DemoDialog& d) {
         QTest::keyClick(WidgetOf(d, kHeader), Qt::Key_F10, Qt::ShiftModifier);
       }},
      {"Alt+Space in the list",
       [](DemoDialog& d) { QTest::keyClick(WidgetOf(d, kList), Qt::Key_Space, Qt::AltModifier); }},
  };
  const std::vector<std::string> entries = {"&Close\tAlt+F4", "-", "&About Demo...\tF1"};
  for (const Opener& opener : openers) {
    auto dialog = ShowDialog(std::make_unique<DemoDialog>());
    opener.open(*dialog);
    ASSERT_EQ(OpenMenuTexts(), entries) << opener.name;
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    menu->actions().back()->trigger();
    CloseOpenMenu();
    EXPECT_EQ(dialog->sysCommands, std::vector<unsigned>{IDM_ABOUTBOX}) << opener.name;
    EXPECT_TRUE(dialog->GetQtWidget()->isVisible()) << opener.name;
  }
}

TEST(SystemMenu, F1ChoosesTheAboutEntryWhenThereIsOne) {
  for (bool withAbout : {true, false}) {
    auto demo = std::make_unique<DemoDialog>();
    demo->addAboutEntry = withAbout;
    auto dialog = ShowDialog(std::move(demo));
    for (int id : {kFrom, kHeader, kList, kRefresh})
      QTest::keyClick(WidgetOf(*dialog, id), Qt::Key_F1);
    EXPECT_EQ(dialog->sysCommands.size(), withAbout ? 4u : 0u);
    for (unsigned command : dialog->sysCommands) EXPECT_EQ(command, IDM_ABOUTBOX);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  }
  auto dialog = ShowDialog(std::make_unique<DemoDialog>());
  CMenu* menu = dialog->GetSystemMenu(false);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->GetMenuItemCount(), 3);
  EXPECT_EQ(menu->GetMenuItemID(0), SC_CLOSE);
  EXPECT_EQ(menu->GetMenuItemID(1), 0u);
  EXPECT_EQ(menu->GetMenuItemID(2), IDM_ABOUTBOX);
  EXPECT_EQ(menu->GetMenuString(2), "&About Demo...");
  EXPECT_FALSE(menu->AppendMenu(MF_STRING, 17, ""));
}

// The close box, Alt+F4 and the menu's Close all become SC_CLOSE; its default
// processing ends the dialog with IDCANCEL, and a window that refuses it stays.
TEST(SystemMenu, ClosingGoesThroughOnSysCommand) {
  struct Case {
    const char* name;
    bool refuse;
    bool fromMenu;
  };
  const Case cases[] = {
      {"close box", false, false},
      {"menu Close", false, true},
      {"close box refused", true, false},
      {"menu Close refused", true, true},
  };
  for (const Case& c : cases) {
    auto demo = std::make_unique<DemoDialog>();
    demo->refuseClose = c.refuse;
    auto dialog = ShowDialog(std::move(demo));
    if (c.fromMenu) {
      QTest::keyClick(WidgetOf(*dialog, kFrom), Qt::Key_Menu);
      qobject_cast<QMenu*>(QApplication::activePopupWidget())->actions().front()->trigger();
      CloseOpenMenu();
    } else {
      dialog->GetQtWidget()->close();
    }
    EXPECT_EQ(dialog->sysCommands, std::vector<unsigned>{SC_CLOSE}) << c.name;
    EXPECT_EQ(dialog->GetQtWidget()->isVisible(), c.refuse) << c.name;
    EXPECT_EQ(dialog->GetResult(), c.refuse ? 0 : IDCANCEL) << c.name;
  }
}

// A keyboard context-menu request (which some platforms send besides the Menu key
// press) opens nothing more: neither a second system menu nor an edit's own menu.
TEST(SystemMenu, KeyboardContextMenuEventsOpenNothingMore) {
  auto dialog = ShowDialog(std::make_unique<DemoDialog>());
  QWidget* edit = WidgetOf(*dialog, kHeader);
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2),
                          edit->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(edit, &event);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(DialogCommands, ControlNotificationsReachTheMessageMapOnlyFromTheUser) {
  auto dialog = ShowDialog(std::make_unique<DemoDialog>());
  for (const char* entry : {"A", "B", "C"}) dialog->from.AddString(entry);
  dialog->from.SetCurSel(0);
  EXPECT_TRUE(dialog->commands.empty()) << "filling and selecting from code sends nothing";

  QTest::keyClick(WidgetOf(*dialog, kFrom), Qt::Key_Down);
  QTest::mouseClick(WidgetOf(*dialog, kRefresh), Qt::LeftButton);
  QTest::mouseClick(WidgetOf(*dialog, kUseZ), Qt::LeftButton, {}, QPoint(6, 6));
  dialog->GetDlgItem(kConvert)->EnableWindow(false);
  QTest::mouseClick(WidgetOf(*dialog, kConvert), Qt::LeftButton);
  const std::vector<std::pair<int, int>> expected = {{kFrom, CBN_SELCHANGE},
                                                     {kRefresh, BN_CLICKED}};
  EXPECT_EQ(dialog->commands, expected);
  EXPECT_EQ(dialog->from.GetCurSel(), 1);
  EXPECT_EQ(dialog->useZ.GetCheck(), BST_CHECKED);
}

TEST(DialogModal, DoModalRunsUntilEndDialogAndCanRunAgain) {
  DemoDialog dialog;
  for (int round = 0; round < 2; ++round) {
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.GetQtWidget()));
      EXPECT_EQ(FocusedId(), kFrom);
      // A fresh window each time: one About entry, not one per run.
      EXPECT_EQ(dialog.GetSystemMenu(false)->GetMenuItemCount(), 3);
      QTest::mouseClick(WidgetOf(dialog, kRefresh), Qt::LeftButton);
      dialog.EndDialog(42 + round);
    });
    EXPECT_EQ(dialog.DoModal(), 42 + round);
    EXPECT_FALSE(dialog.from.IsAttached()) << "the window is gone after DoModal";
  }
  EXPECT_EQ(dialog.commands.size(), 2u);
}

}  // namespace
