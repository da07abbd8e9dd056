#pragma once
// What the Qt window of a dialog asks of the dialog it shows: the window turns key
// presses, control notifications, system menu choices and its own end into these
// calls, and reads the system menu through it. The dialog implements it; the window
// knows nothing else of the dialog, so either side can be driven alone.

#include <string>
#include <vector>

#include "framework/dc.h"
#include "framework/menu.h"
#include "framework/win_types.h"

namespace framework_detail {

class DialogHost {
 public:
  // A key press aimed at the dialog or one of its controls, before the window's own
  // key handling. May change message.wParam; true drops the key.
  virtual bool TranslateKey(MSG& message) = 0;
  // A control's notification (BN_CLICKED, CBN_SELCHANGE) caused by the user.
  virtual void Command(int id, int notification) = 0;
  // A system command: a system menu entry, F1 for the About entry, SC_CLOSE for the
  // close box and Alt+F4.
  virtual void SysCommand(unsigned id) = 0;
  // A message posted to the dialog, on the window's thread.
  virtual void Message(unsigned message, WPARAM wParam, LPARAM lParam) = 0;
  // Local files dropped on the window, in the platform's file-name encoding.
  virtual void FilesDropped(const std::vector<std::string>& paths) = 0;
  // Paints owner-drawn control `id`.
  virtual void DrawControl(int id, CDC& dc) = 0;
  // The mouse over owner-drawn control `id`: moved, its left button, its wheel, gone.
  virtual void ControlMouse(int id, const MouseMessage& mouse) = 0;
  // The entries of the system menu; nullptr when the dialog has none.
  virtual const CMenu* SystemMenu() = 0;
  // The window is being destroyed; nothing reaches the host from it afterwards.
  virtual void WindowGone() = 0;

 protected:
  ~DialogHost() = default;
};

}  // namespace framework_detail
