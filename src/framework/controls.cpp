/*
 * Implements the control handles over the Qt widget each one wraps, casting it with qobject_cast
 * on every call. A handle whose widget is of another kind does nothing and returns CB_ERR, zero,
 * empty text or unchecked. Combo box changes run under a QSignalBlocker, so filling or selecting
 * from code emits no selection signal.
 */
#include "framework/controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalBlocker>

#include "framework/qt/text.h"

using namespace framework_detail;

namespace {

QComboBox* Combo(QWidget* widget) { return qobject_cast<QComboBox*>(widget); }

}  // namespace

void CComboBox::ResetContent() {
  if (QComboBox* combo = Combo(GetQtWidget())) combo->clear();
}

int CComboBox::AddString(const std::string& text) {
  QComboBox* combo = Combo(GetQtWidget());
  if (!combo) return CB_ERR;
  const QSignalBlocker quiet(combo);
  // Saved so it can be put back after addItem, which makes the first entry of an empty combo box
  // current; an index of -1 is restored as -1.
  const int selected = combo->currentIndex();
  combo->addItem(FromLatin1(text));
  // A new entry is only added, never selected: an empty list stays without selection.
  combo->setCurrentIndex(selected);
  return combo->count() - 1;
}

int CComboBox::GetCount() const {
  const QComboBox* combo = Combo(GetQtWidget());
  return combo ? combo->count() : 0;
}

int CComboBox::SetCurSel(int index) {
  QComboBox* combo = Combo(GetQtWidget());
  if (!combo) return CB_ERR;
  const QSignalBlocker quiet(combo);
  // An index outside the list also clears the selection, so a later GetCurSel returns CB_ERR.
  if (index < 0 || index >= combo->count()) {
    combo->setCurrentIndex(-1);
    return CB_ERR;
  }
  combo->setCurrentIndex(index);
  return index;
}

int CComboBox::GetCurSel() const {
  const QComboBox* combo = Combo(GetQtWidget());
  return combo && combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
}

std::string CComboBox::GetLBText(int index) const {
  const QComboBox* combo = Combo(GetQtWidget());
  if (!combo || index < 0 || index >= combo->count()) return {};
  return ToLatin1(combo->itemText(index));
}

void CEdit::SetReadOnly(bool readOnly) {
  if (auto* edit = qobject_cast<QLineEdit*>(GetQtWidget())) edit->setReadOnly(readOnly);
  // Both casts are tried, so the same call serves single-line and multi-line edits.
  if (auto* lines = qobject_cast<QPlainTextEdit*>(GetQtWidget())) lines->setReadOnly(readOnly);
}

int CButton::GetCheck() const {
  const auto* button = qobject_cast<const QAbstractButton*>(GetQtWidget());
  return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check) {
  auto* button = qobject_cast<QAbstractButton*>(GetQtWidget());
  // A button that is not checkable keeps its state; any value other than BST_CHECKED unchecks a
  // checkable one.
  if (button && button->isCheckable()) button->setChecked(check == BST_CHECKED);
}

void CProgressCtrl::SetRange32(int lower, int upper) {
  if (auto* bar = qobject_cast<QProgressBar*>(GetQtWidget())) bar->setRange(lower, upper);
}

int CProgressCtrl::SetPos(int pos) {
  auto* bar = qobject_cast<QProgressBar*>(GetQtWidget());
  if (!bar) return 0;
  const int previous = bar->value();
  bar->setValue(pos);
  return previous;
}

int CProgressCtrl::GetPos() const {
  const auto* bar = qobject_cast<const QProgressBar*>(GetQtWidget());
  return bar ? bar->value() : 0;
}
