#pragma once
// Helpers for driving a layer dialog with QTest.

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "demo_dialog.h"

// The Qt widget of control `id` (the dialog's own window for 0).
inline QWidget* WidgetOf(CDialogEx& dialog, int id) {
  if (id == 0) return dialog.GetQtWidget();
  CWnd* item = dialog.GetDlgItem(id);
  return item ? item->GetQtWidget() : nullptr;
}

// ID of the control that has the keyboard focus, 0 for none.
inline int FocusedId() {
  QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName().toInt() : 0;
}

// Creates the dialog modeless and waits until it is the active window.
template <class Dialog>
std::unique_ptr<Dialog> ShowDialog(std::unique_ptr<Dialog> dialog) {
  dialog->Create();
  QWidget* window = dialog->GetQtWidget();
  window->activateWindow();
  (void)QTest::qWaitForWindowActive(window);
  return dialog;
}

// The texts of the popup menu now open, separators as "-".
inline std::vector<std::string> OpenMenuTexts() {
  std::vector<std::string> texts;
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return texts;
  for (QAction* action : menu->actions()) {
    texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  }
  return texts;
}

inline void CloseOpenMenu() {
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  QApplication::processEvents();
}

// prefix followed by the decimal digits of n ("P" and 12 make "P12").
inline std::string Numbered(const char* prefix, long n) {
  std::string text = prefix;
  text += std::to_string(n);
  return text;
}
