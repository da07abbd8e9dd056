#include "framework/wnd.h"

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

void CWnd::Detach() {
  m_owner = nullptr;
  m_widget = nullptr;
}

void CWnd::SetWindowText(const std::string& text) { SetControlText(m_widget, FromLatin1(text)); }

std::string CWnd::GetWindowText() const { return ToLatin1(ControlText(m_widget)); }

void CWnd::SetPathText(const std::string& path) { SetControlText(m_widget, FromFileName(path)); }

bool CWnd::EnableWindow(bool enable) {
  if (!m_widget) return false;
  const bool wasDisabled = !m_widget->isEnabled();
  m_widget->setEnabled(enable);
  return wasDisabled;
}

bool CWnd::IsWindowEnabled() const { return m_widget && m_widget->isEnabled(); }

void CWnd::SetFocus() {
  if (m_widget) m_widget->setFocus(Qt::OtherFocusReason);
}
