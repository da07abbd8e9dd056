#pragma once
// CDialogEx: a dialog built from a DialogTemplate, run modally (DoModal) or shown
// modeless (Create, used by tests). Its behaviour is customised through the virtual
// functions below and a message map of command handlers.
//
// Keys: every key press aimed at the dialog or one of its controls passes
// PreTranslateMessage first (as WM_KEYDOWN with a virtual key, for Tab, Enter,
// Escape, F1, F10 and the Menu key). Unless it returns true, the dialog's key
// handling then acts on the (possibly changed) key: Tab moves the focus to the next
// tab stop, Shift+Tab to the previous one; F1 chooses the system menu's
// IDM_ABOUTBOX entry; the Menu key and Shift+F10 open the system menu. Enter and
// Escape do nothing at all: they never press a button and never close the dialog.
//
// Closing: the close box, Alt+F4 and the system menu's "Close" all send SC_CLOSE to
// OnSysCommand, whose default processing ends the dialog with IDCANCEL. A click on
// a button with ID IDOK or IDCANCEL that the message map does not handle calls
// OnOK or OnCancel, which end the dialog with that result.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/dc.h"
#include "framework/dialog_template.h"
#include "framework/menu.h"
#include "framework/win_types.h"
#include "framework/wnd.h"

class CDialogEx;

// Control bindings: DoDataExchange calls DDX_Control for each member control.
class CDataExchange {
 public:
  CDataExchange(CDialogEx& dialog, bool saveAndValidate)
      : m_dialog(dialog), m_bSaveAndValidate(saveAndValidate) {}
  CDialogEx& m_dialog;
  bool m_bSaveAndValidate;
};

// Binds `control` to the dialog's control `id`. Throws std::logic_error when the
// template has no such control or the control is of another kind.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

// The message map: which handler a control's notification, or a posted message, calls.
inline constexpr int kPostedMessageEntry = -1;
struct MessageMapEntry {
  int notification;  // BN_CLICKED, CBN_SELCHANGE, EN_CHANGE; kPostedMessageEntry for ON_MESSAGE
  int id;            // the control's ID, or the message number
  void (*handler)(CDialogEx&);
  LRESULT (*messageHandler)(CDialogEx&, WPARAM, LPARAM) = nullptr;
};

namespace framework_detail {
template <class>
struct HandlerClass;
template <class C>
struct HandlerClass<void (C::*)()> {
  using type = C;
};
template <class C>
struct HandlerClass<LRESULT (C::*)(WPARAM, LPARAM)> {
  using type = C;
};
template <auto Handler>
void CallHandler(CDialogEx& dialog) {
  using Dialog = typename HandlerClass<decltype(Handler)>::type;
  (static_cast<Dialog&>(dialog).*Handler)();
}
template <auto Handler>
LRESULT CallMessageHandler(CDialogEx& dialog, WPARAM wParam, LPARAM lParam) {
  using Dialog = typename HandlerClass<decltype(Handler)>::type;
  return (static_cast<Dialog&>(dialog).*Handler)(wParam, lParam);
}
}  // namespace framework_detail

// Entries of a message map, e.g.
//   static const MessageMapEntry kMap[] = {ON_BN_CLICKED(1008, &CMyDlg::OnBrowse)};
#define ON_BN_CLICKED(id, handler) \
  MessageMapEntry { BN_CLICKED, (id), &framework_detail::CallHandler<handler> }
#define ON_CBN_SELCHANGE(id, handler) \
  MessageMapEntry { CBN_SELCHANGE, (id), &framework_detail::CallHandler<handler> }
#define ON_EN_CHANGE(id, handler) \
  MessageMapEntry { EN_CHANGE, (id), &framework_detail::CallHandler<handler> }
// A message posted with PostMessage; the handler is LRESULT (WPARAM, LPARAM).
#define ON_MESSAGE(message, handler)                         \
  MessageMapEntry {                                          \
    kPostedMessageEntry, static_cast<int>(message), nullptr, \
        &framework_detail::CallMessageHandler<handler>       \
  }

class CDialogEx : public CWnd {
 public:
  // The template must outlive the dialog object.
  explicit CDialogEx(const DialogTemplate& dialogTemplate, CWnd* parent = nullptr);
  ~CDialogEx() override;

  // Creates the window, initialises it (OnInitDialog) and runs it until EndDialog.
  // Returns the result given to EndDialog. The window is destroyed afterwards; the
  // member controls are detached.
  virtual int DoModal();
  // Creates, initialises and shows the window without a modal loop.
  bool Create(CWnd* parent = nullptr);
  void DestroyWindow();
  // Ends the dialog: DoModal returns `result`; a modeless dialog is hidden.
  void EndDialog(int result);
  int GetResult() const;

  // The control with this ID, of the handle type that fits its kind (a CComboBox
  // for a drop-down list, ...), or the bound member control; nullptr if none.
  CWnd* GetDlgItem(int id);
  // nullptr when the template has no WS_SYSMENU.
  CMenu* GetSystemMenu(bool revert = false);
  void SetIcon(HICON icon, bool bigIcon);
  HICON GetIcon(bool bigIcon) const;
  // Runs DoDataExchange.
  bool UpdateData(bool saveAndValidate = true);

  // Queues `message` for the dialog's message map, to be handled on the thread that
  // runs the window. May be called from any thread while the window exists; a
  // message still queued when the window goes is dropped. False without a window.
  bool PostMessage(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);

  // Files dropped on the dialog reach OnDropFiles once this is on.
  void DragAcceptFiles(bool accept = true);

  // Control `id` moves and grows with the dialog as `item` says (a resizable dialog
  // never becomes smaller than its template). False without such a control.
  bool AddDynamicLayoutItem(int id, const DynamicLayoutItem& item);
  // Moves control `id` to x, y with size cx, cy in dialog units, as the template would
  // have placed it, and has it follow the dialog's size by `item` from there.
  bool MoveDialogItem(int id, int x, int y, int cx, int cy, const DynamicLayoutItem& item);

  // Dialog units to pixels with this dialog's font (valid once the window exists).
  int DialogUnitsToPixelsX(int x) const;
  int DialogUnitsToPixelsY(int y) const;

 protected:
  // Called once the controls exist. The base binds the member controls
  // (UpdateData(false)). Return true to have the focus put on the first tab stop.
  virtual bool OnInitDialog();
  virtual void DoDataExchange(CDataExchange* pDX);
  // Sees each key press first; may change pMsg->wParam. Return true to drop the key.
  virtual bool PreTranslateMessage(MSG* pMsg);
  // A system menu command; the base handles SC_CLOSE (EndDialog(IDCANCEL)).
  virtual void OnSysCommand(unsigned id, long param);
  virtual std::span<const MessageMapEntry> GetMessageMap() const;
  // Paths of the files dropped on the dialog (see DragAcceptFiles), in the platform's
  // file-name encoding. The base does nothing.
  virtual void OnDropFiles(const std::vector<std::string>& paths);
  // Paints owner-drawn control `id` (ControlKind::OwnerDrawn) whenever it needs it;
  // CWnd::Invalidate asks for that. The base paints nothing.
  virtual void OnDrawItem(int id, CDC& dc);
  // The mouse over owner-drawn control `id`. The base does nothing.
  virtual void OnItemMouse(int id, const MouseMessage& mouse);
  virtual void OnOK();
  virtual void OnCancel();

 private:
  friend class CWnd;
  friend void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

  void OnCommand(int id, int notification);
  void OnPostedMessage(unsigned message, WPARAM wParam, LPARAM lParam);
  void CreateWindowFromTemplate(CWnd* parent);
  void Initialise();
  void WindowDestroyed();
  void ForgetControl(CWnd* control);

  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
