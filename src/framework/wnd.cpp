/*
 * Carries out CWnd's window calls on the QWidget a dialog attached to it, converting Latin-1,
 * file-name or UTF-8 bytes to and from Qt text. CDialogEx and DDX_Control set and clear the widget
 * through Attach and Detach; calls that touch the widget directly check for it first.
 */
#include "framework/wnd.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include "framework/dialog.h"
#include "framework/qt/control_text.h"
#include "framework/qt/text.h"

using namespace framework_detail;

CWnd::~CWnd() {
  if (m_owner) m_owner->ForgetControl(this);
}

void CWnd::Attach(CDialogEx* owner, int id, QWidget* widget) {
  m_owner = owner;
  m_id = id;
  m_widget = widget;
}

// The control ID stays, so GetDlgCtrlID still answers after the widget is gone.
void CWnd::Detach() {
  m_owner = nullptr;
  m_widget = nullptr;
}

void CWnd::SetWindowText(const std::string& text) { SetControlText(m_widget, FromLatin1(text)); }

std::string CWnd::GetWindowText() const { return ToLatin1(ControlText(m_widget)); }

void CWnd::SetPathText(const std::string& path) { SetControlText(m_widget, FromFileName(path)); }

void CWnd::SetUtf8Text(const std::string& text) {
  SetControlText(m_widget, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void CWnd::GetClientRect(RECT* rect) const {
  *rect = m_widget ? RECT{0, 0, m_widget->width(), m_widget->height()} : RECT{0, 0, 0, 0};
}

bool CWnd::EnableWindow(bool enable) {
  if (!m_widget) return false;
  // The state is read before the change, so disabling an enabled control returns false.
  const bool wasDisabled = !m_widget->isEnabled();
  m_widget->setEnabled(enable);
  return wasDisabled;
}

void CWnd::GetWindowRect(RECT* rect) const {
  if (!rect) return;
  // right is left plus width and bottom is top plus height, one pixel past the last.
  const QRect place = m_widget ? m_widget->geometry() : QRect();
  *rect = {place.left(), place.top(), place.left() + place.width(), place.top() + place.height()};
}

bool CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, unsigned flags) {
  if (!m_widget) return false;
  if (!(flags & SWP_NOSIZE)) {
    // The size never goes below the widget's minimum: 10 by 10 against a 200 by 150 minimum gives
    // 200 by 150.
    m_widget->resize(QSize(cx, cy).expandedTo(m_widget->minimumSize()));
  }
  if (!(flags & SWP_NOMOVE)) m_widget->move(x, y);
  return true;
}

bool CWnd::IsWindowEnabled() const { return m_widget && m_widget->isEnabled(); }

void CWnd::SetFocus() {
  if (m_widget) m_widget->setFocus(Qt::OtherFocusReason);
}

void CWnd::SetTextColor(COLORREF color) {
  if (!m_widget) return;
  QPalette palette = m_widget->palette();
  // COLORREF holds red in the low byte: RGB(255, 0, 0) is 0x0000FF and becomes QColor(255, 0, 0).
  const QColor shown(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                     static_cast<int>((color >> 16) & 0xFF));
  palette.setColor(QPalette::Text, shown);
  palette.setColor(QPalette::WindowText, shown);
  m_widget->setPalette(palette);
}

void CWnd::ResetTextColor() {
  if (!m_widget) return;
  QPalette palette = m_widget->palette();
  // The parent's palette, or the application's for a widget without a parent, supplies the colours
  // to go back to.
  const QPalette standard = m_widget->parentWidget() ? m_widget->parentWidget()->palette()
                                                     : QApplication::palette(m_widget);
  palette.setColor(QPalette::Text, standard.color(QPalette::Text));
  palette.setColor(QPalette::WindowText, standard.color(QPalette::WindowText));
  m_widget->setPalette(palette);
}

bool CWnd::ShowWindow(int command) {
  if (!m_widget) return false;
  // isHidden reads the widget's own flag; IsWindowVisible, unlike it, is false whenever an
  // ancestor is hidden.
  const bool wasVisible = !m_widget->isHidden();
  m_widget->setVisible(command != SW_HIDE);
  return wasVisible;
}

bool CWnd::IsWindowVisible() const { return m_widget && m_widget->isVisible(); }

void CWnd::Invalidate() {
  if (m_widget) m_widget->update();
}
