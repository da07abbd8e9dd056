/*
 * Reads and writes a widget's text by testing its kind in a fixed order. A top-level window is
 * tested first, so its title is used whatever its class. Labels hide '&' mnemonic marks unless
 * they carry the no-prefix property, and single-line edits are scrolled back to their start after
 * a set. Drop-down lists can be read but not set, and widgets of any other kind read as empty.
 */
#include "framework/qt/control_text.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>
#include <QWidget>

namespace framework_detail {

QString WithoutMnemonics(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Examples: "Save &As" gives "Save As" and "A&&B" gives "A&B"; a lone '&' at the very end is
    // kept, since nothing follows it.
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;  // "&x" -> "x", "&&" -> "&"
    shown.append(text[i]);
  }
  return shown;
}

void SetControlText(QWidget* widget, const QString& text) {
  if (!widget) return;
  if (widget->isWindow()) {
    widget->setWindowTitle(text);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    // The property is read at each set, so a label without it has its marks removed.
    label->setText(label->property(kNoPrefixProperty).toBool() ? text : WithoutMnemonics(text));
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(text);
    edit->setCursorPosition(0);  // show the start of a long text, as a freshly set edit does
  } else if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) {
    lines->setPlainText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(text);
  } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
    box->setTitle(text);
  }
  // A drop-down list's text is its selected entry; it cannot be set as text.
}

QString ControlText(const QWidget* widget) {
  if (!widget) return {};
  if (widget->isWindow()) return widget->windowTitle();
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (auto* lines = qobject_cast<const QPlainTextEdit*>(widget)) return lines->toPlainText();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* box = qobject_cast<const QGroupBox*>(widget)) return box->title();
  // This gives the text of the selected entry; it is empty when nothing is selected.
  if (auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->currentText();
  return {};
}

}  // namespace framework_detail
