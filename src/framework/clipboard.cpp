/*
 * Moves Latin-1 strings to and from the Qt application clipboard through the framework's text
 * conversions. Both calls do nothing, or return empty, when there is no clipboard.
 */
#include "framework/clipboard.h"

#include <QApplication>
#include <QClipboard>

#include "framework/qt/text.h"

using namespace framework_detail;

void SetClipboardText(const std::string& text) {
  QClipboard* clipboard = QApplication::clipboard();
  if (!clipboard) return;
  clipboard->setText(FromLatin1(text));
  if (clipboard->supportsSelection()) clipboard->setText(FromLatin1(text), QClipboard::Selection);
}

std::string GetClipboardText() {
  const QClipboard* clipboard = QApplication::clipboard();
  return clipboard ? ToLatin1(clipboard->text()) : std::string();
}
