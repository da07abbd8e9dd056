#pragma once
// CWnd: a handle on one window of the layer (a dialog or one of its controls).
// The handle does not own the window; the dialog does. A handle that is not (or no
// longer) attached to a window ignores every call and answers with empty values.

#include <string>

#include "framework/dc.h"
#include "framework/win_types.h"

class QWidget;
class CDataExchange;
class CDialogEx;

class CWnd {
 public:
  CWnd() = default;
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // Window text as Latin-1 bytes: a dialog's caption, a control's text.
  void SetWindowText(const std::string& text);
  std::string GetWindowText() const;
  // Shows a file path given in the platform's file-name encoding.
  void SetPathText(const std::string& path);
  // Shows text given in UTF-8.
  void SetUtf8Text(const std::string& text);
  // The window's size: (0, 0) to its width and height in pixels.
  void GetClientRect(RECT* rect) const;

  // The colour of the window's text; ResetTextColor goes back to the style's.
  void SetTextColor(COLORREF color);
  void ResetTextColor();

  // SW_SHOW or SW_HIDE; returns whether the window was visible before.
  bool ShowWindow(int command);
  bool IsWindowVisible() const;
  // Has the window painted again (an owner-drawn control: OnDrawItem).
  void Invalidate();

  // A top-level window's place on the screen (without the window manager's frame), or a
  // control's in its dialog; pixels.
  void GetWindowRect(RECT* rect) const;
  // Moves and sizes the window (SWP_NOMOVE, SWP_NOSIZE keep its place or its size; a
  // resizable dialog never becomes smaller than its template). `insertAfter` is unused.
  bool SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, unsigned flags);

  // Returns true when the window was disabled before the call.
  bool EnableWindow(bool enable = true);
  bool IsWindowEnabled() const;
  void SetFocus();

  int GetDlgCtrlID() const { return m_id; }
  bool IsAttached() const { return m_widget != nullptr; }

  // The Qt widget behind the handle, for the layer itself and for tests that
  // drive the window with QTest; the window code has no use for it.
  QWidget* GetQtWidget() const { return m_widget; }

 private:
  friend class CDialogEx;
  friend void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
  void Attach(CDialogEx* owner, int id, QWidget* widget);
  void Detach();

  QWidget* m_widget = nullptr;
  CDialogEx* m_owner = nullptr;
  int m_id = 0;
};
