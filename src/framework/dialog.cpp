/*
 * CDialogEx runs a DialogWindow built from its template, and the window calls back into the dialog
 * through Impl::Host, which forwards keys, commands, system commands, posted messages, painting,
 * mouse events and drops to the dialog's virtual functions. Control handles come in two sets:
 * member controls bound by DDX_Control, listed in `bound`, and handles GetDlgItem makes on demand,
 * owned by `items`. Losing the window, through DestroyWindow or the window's WindowGone, ends in
 * WindowDestroyed, which detaches both sets. DoModal and Create both run CreateWindowFromTemplate
 * and then Initialise, and neither runs nor shows a window that EndDialog already ended during
 * OnInitDialog.
 */
#include "framework/dialog.h"

#include <QPointer>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/controls.h"
#include "framework/list_ctrl.h"
#include "framework/qt/dialog_window.h"
#include "framework/qt/icons.h"
#include "framework/win_app.h"

using framework_detail::DialogWindow;

// State kept out of the header; Impl is created in the constructor and lives as long as the
// dialog, so `host` stays valid for every window the dialog makes.
struct CDialogEx::Impl {
  // The dialog as its window sees it.
  class Host final : public framework_detail::DialogHost {
   public:
    explicit Host(CDialogEx& dialog) : m_dialog(dialog) {}
    bool TranslateKey(MSG& message) override { return m_dialog.PreTranslateMessage(&message); }
    void Command(int id, int notification) override { m_dialog.OnCommand(id, notification); }
    // The system command's second argument is always passed as 0.
    void SysCommand(unsigned id) override { m_dialog.OnSysCommand(id, 0); }
    void Message(unsigned message, WPARAM wParam, LPARAM lParam) override {
      m_dialog.OnPostedMessage(message, wParam, lParam);
    }
    void DrawControl(int id, CDC& dc) override { m_dialog.OnDrawItem(id, dc); }
    void ControlMouse(int id, const MouseMessage& mouse) override {
      m_dialog.OnItemMouse(id, mouse);
    }
    void FilesDropped(const std::vector<std::string>& paths) override {
      m_dialog.OnDropFiles(paths);
    }
    const CMenu* SystemMenu() override { return m_dialog.GetSystemMenu(false); }
    // The window went away on its own; the dialog drops its handles just as DestroyWindow would.
    void WindowGone() override { m_dialog.WindowDestroyed(); }

   private:
    CDialogEx& m_dialog;
  };

  explicit Impl(CDialogEx& dialog) : host(dialog) {}

  Host host;
  const DialogTemplate* dialogTemplate;
  CWnd* parent;
  // QPointer turns null by itself once the DialogWindow is deleted, so each `if (window)` check
  // also catches a window deleted elsewhere.
  QPointer<DialogWindow> window;
  std::vector<CWnd*> bound;                    // member controls bound by DDX_Control
  std::map<int, std::unique_ptr<CWnd>> items;  // handles made by GetDlgItem
  CMenu systemMenu;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  int result = 0;
  // Set by EndDialog and reset for each new window, so DoModal and Create can tell that
  // OnInitDialog already ended the dialog.
  bool ended = false;
};

namespace {

// A handle of the type that fits a control of this kind.
std::unique_ptr<CWnd> MakeHandle(ControlKind kind) {
  // Kinds with no handle class of their own (group box, label, icon, owner-drawn) get a plain
  // CWnd.
  switch (kind) {
    case ControlKind::DropDownList:
      return std::make_unique<CComboBox>();
    case ControlKind::Edit:
      return std::make_unique<CEdit>();
    case ControlKind::CheckBox:
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
      return std::make_unique<CButton>();
    case ControlKind::ListView:
      return std::make_unique<CListCtrl>();
    case ControlKind::ProgressBar:
      return std::make_unique<CProgressCtrl>();
    default:
      return std::make_unique<CWnd>();
  }
}

// Checks the member's dynamic type against the template's kind; a plain CWnd or any unlisted type
// fits every kind. For example, a CButton bound to a DropDownList gives false.
bool HandleFits(CWnd& control, ControlKind kind) {
  if (dynamic_cast<CComboBox*>(&control)) return kind == ControlKind::DropDownList;
  if (dynamic_cast<CEdit*>(&control)) return kind == ControlKind::Edit;
  if (dynamic_cast<CButton*>(&control)) {
    return kind == ControlKind::CheckBox || kind == ControlKind::PushButton ||
           kind == ControlKind::DefPushButton;
  }
  if (dynamic_cast<CListCtrl*>(&control)) return kind == ControlKind::ListView;
  if (dynamic_cast<CProgressCtrl*>(&control)) return kind == ControlKind::ProgressBar;
  return true;
}

}  // namespace

// Needs the window, so DoDataExchange may only bind once CreateWindowFromTemplate has run, as
// OnInitDialog does.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
  CDialogEx& dialog = pDX->m_dialog;
  DialogWindow* window = dialog.m_impl->window;
  if (!window) throw std::logic_error("DDX_Control: the dialog has no window yet");
  const DialogWindow::Control* found = window->Find(id);
  if (!found) {
    throw std::logic_error("DDX_Control: the dialog template has no control " + std::to_string(id));
  }
  if (!HandleFits(control, found->kind)) {
    throw std::logic_error("DDX_Control: control " + std::to_string(id) +
                           " is of another kind than its member");
  }
  // A control still bound to another dialog leaves that dialog's list first, so that dialog's
  // WindowDestroyed does not detach it later.
  if (control.m_owner && control.m_owner != &dialog) control.m_owner->ForgetControl(&control);
  control.Attach(&dialog, id, found->widget);
  auto& bound = dialog.m_impl->bound;
  // Binding again, as a second UpdateData does, adds no duplicate entry.
  if (std::find(bound.begin(), bound.end(), &control) == bound.end()) bound.push_back(&control);
}

CDialogEx::CDialogEx(const DialogTemplate& dialogTemplate, CWnd* parent)
    : m_impl(std::make_unique<Impl>(*this)) {
  m_impl->dialogTemplate = &dialogTemplate;
  m_impl->parent = parent;
}

// Destroying the window here detaches every handle while the dialog and its Impl still exist.
CDialogEx::~CDialogEx() { DestroyWindow(); }

void CDialogEx::CreateWindowFromTemplate(CWnd* parent) {
  // Any earlier window goes first, so the dialog never has two.
  DestroyWindow();
  if (!parent) parent = m_impl->parent;
  // Falls back to the constructor's parent, then to the main window, unless this dialog is the
  // main window and would become its own parent.
  if (!parent && AfxGetMainWnd() != this) parent = AfxGetMainWnd();
  QWidget* parentWidget = parent ? parent->GetQtWidget() : nullptr;
  m_impl->systemMenu = CMenu();
  m_impl->result = 0;
  // Reset per window so an EndDialog from an earlier run does not end this one at once.
  m_impl->ended = false;
  auto* window = new DialogWindow(m_impl->host, *m_impl->dialogTemplate, parentWidget);
  m_impl->window = window;
  // The dialog itself becomes the handle of the window, with ID 0 and no owner.
  Attach(nullptr, 0, window);
}

void CDialogEx::Initialise() {
  // The window is checked again because OnInitDialog may have destroyed it.
  if (OnInitDialog() && m_impl->window) {
    if (QWidget* first = m_impl->window->FirstTabStop()) first->setFocus(Qt::TabFocusReason);
  }
  // The focus is drawn from the start, not only once a key has moved it.
  if (m_impl->window) m_impl->window->setAttribute(Qt::WA_KeyboardFocusChange);
}

int CDialogEx::DoModal() {
  CreateWindowFromTemplate(nullptr);
  Initialise();
  // When EndDialog ran during OnInitDialog, exec is skipped and the stored result is returned.
  if (m_impl->window && !m_impl->ended) m_impl->window->exec();
  const int result = m_impl->result;
  DestroyWindow();
  return result;
}

bool CDialogEx::Create(CWnd* parent) {
  CreateWindowFromTemplate(parent);
  Initialise();
  // False when OnInitDialog ended or destroyed the dialog, which is then never shown.
  if (!m_impl->window || m_impl->ended) return false;
  m_impl->window->show();
  return true;
}

void CDialogEx::DestroyWindow() {
  DialogWindow* window = m_impl->window;
  if (!window) return;
  window->Disown();
  WindowDestroyed();
  window->hide();
  // deleteLater leaves the deletion to the event loop, so the window object is not deleted while
  // one of its own callbacks, such as a button handler calling EndDialog and DestroyWindow, is
  // still running.
  window->deleteLater();
}

// The window is gone (or let go of): every handle on it is detached.
void CDialogEx::WindowDestroyed() {
  m_impl->window = nullptr;
  for (CWnd* control : m_impl->bound) control->Detach();
  m_impl->bound.clear();
  // The map is moved out and emptied before its handles are destroyed, so the dialog already holds
  // no entry for them while they go.
  auto items = std::move(m_impl->items);
  m_impl->items.clear();
  items.clear();
  Detach();
}

void CDialogEx::ForgetControl(CWnd* control) {
  auto& bound = m_impl->bound;
  // Removes every occurrence; a control not in the list changes nothing.
  bound.erase(std::remove(bound.begin(), bound.end(), control), bound.end());
}

void CDialogEx::EndDialog(int result) {
  m_impl->result = result;
  m_impl->ended = true;
  // Before the window is shown, as in OnInitDialog, only the result and `ended` are recorded;
  // DoModal and Create act on them.
  if (m_impl->window && m_impl->window->isVisible()) m_impl->window->done(result);
}

int CDialogEx::GetResult() const { return m_impl->result; }

// Bound member controls are found first, then handles made earlier, and only then a new handle is
// made and cached, so repeated calls return the same pointer until the window goes; nullptr
// without a window or for an unknown ID.
CWnd* CDialogEx::GetDlgItem(int id) {
  DialogWindow* window = m_impl->window;
  if (!window) return nullptr;
  for (CWnd* control : m_impl->bound) {
    if (control->GetDlgCtrlID() == id) return control;
  }
  if (auto it = m_impl->items.find(id); it != m_impl->items.end()) return it->second.get();
  const DialogWindow::Control* found = window->Find(id);
  if (!found) return nullptr;
  std::unique_ptr<CWnd> handle = MakeHandle(found->kind);
  handle->Attach(nullptr, id, found->widget);
  return m_impl->items.emplace(id, std::move(handle)).first->second.get();
}

CMenu* CDialogEx::GetSystemMenu(bool revert) {
  if (!(m_impl->dialogTemplate->style & WS_SYSMENU)) return nullptr;
  if (revert) {
    // Reverting replaces the menu with an empty one and returns nullptr.
    m_impl->systemMenu = CMenu();
    return nullptr;
  }
  return &m_impl->systemMenu;
}

void CDialogEx::SetIcon(HICON icon, bool bigIcon) {
  (bigIcon ? m_impl->bigIcon : m_impl->smallIcon) = icon;
  if (m_impl->window) m_impl->window->setWindowIcon(framework_detail::IconOf(icon));
}

HICON CDialogEx::GetIcon(bool bigIcon) const {
  return bigIcon ? m_impl->bigIcon : m_impl->smallIcon;
}

bool CDialogEx::UpdateData(bool saveAndValidate) {
  CDataExchange exchange(*this, saveAndValidate);
  DoDataExchange(&exchange);
  // Nothing is validated, so the result is always true.
  return true;
}

bool CDialogEx::PostMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  DialogWindow* window = m_impl->window;
  if (!window) return false;
  window->Post(message, wParam, lParam);
  return true;
}

void CDialogEx::DragAcceptFiles(bool accept) {
  if (m_impl->window) m_impl->window->setAcceptDrops(accept);
}

bool CDialogEx::AddDynamicLayoutItem(int id, const DynamicLayoutItem& item) {
  return m_impl->window && m_impl->window->AddDynamicItem(id, item);
}

bool CDialogEx::MoveDialogItem(int id, int x, int y, int cx, int cy,
                               const DynamicLayoutItem& item) {
  return m_impl->window && m_impl->window->MoveDynamicItem(id, x, y, cx, cy, item);
}

int CDialogEx::DialogUnitsToPixelsX(int x) const {
  // A horizontal dialog unit is a quarter of the font's base width, a vertical one an eighth of
  // its height: with base units 8 by 16, 10 units give 10*8/4 = 20 pixels across and 10*16/8 = 20
  // down. Without a window the result is 0.
  return m_impl->window ? framework_detail::MulDiv(x, m_impl->window->BaseUnits().cx, 4) : 0;
}

int CDialogEx::DialogUnitsToPixelsY(int y) const {
  return m_impl->window ? framework_detail::MulDiv(y, m_impl->window->BaseUnits().cy, 8) : 0;
}

bool CDialogEx::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialogEx::DoDataExchange(CDataExchange*) {}

bool CDialogEx::PreTranslateMessage(MSG*) { return false; }

void CDialogEx::OnSysCommand(unsigned id, long) {
  // The mask ignores the low four bits of the command, so SC_CLOSE with those bits set still
  // cancels.
  if ((id & 0xFFF0) == SC_CLOSE) OnCancel();
}

std::span<const MessageMapEntry> CDialogEx::GetMessageMap() const { return {}; }

void CDialogEx::OnDropFiles(const std::vector<std::string>&) {}

void CDialogEx::OnDrawItem(int, CDC&) {}

void CDialogEx::OnItemMouse(int, const MouseMessage&) {}

void CDialogEx::OnOK() { EndDialog(IDOK); }

void CDialogEx::OnCancel() { EndDialog(IDCANCEL); }

// The first entry that matches both the ID and the notification wins and skips the IDOK/IDCANCEL
// defaults; entries without a handler, such as ON_MESSAGE ones, never match here.
void CDialogEx::OnCommand(int id, int notification) {
  for (const MessageMapEntry& entry : GetMessageMap()) {
    if (entry.id == id && entry.notification == notification && entry.handler) {
      entry.handler(*this);
      return;
    }
  }
  if (notification == BN_CLICKED && id == IDOK) OnOK();
  if (notification == BN_CLICKED && id == IDCANCEL) OnCancel();
}

// Only ON_MESSAGE entries are searched; the handler's LRESULT is discarded and a message with no
// entry is ignored.
void CDialogEx::OnPostedMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  for (const MessageMapEntry& entry : GetMessageMap()) {
    if (entry.notification == kPostedMessageEntry && entry.id == static_cast<int>(message)) {
      entry.messageHandler(*this, wParam, lParam);
      return;
    }
  }
}
