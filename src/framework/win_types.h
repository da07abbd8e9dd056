#pragma once
// The names and numbers the window code speaks in: dialog results, command
// notifications, virtual keys, system commands, menu, icon and list-view flags.
// Values follow the documented ones of the desktop dialog framework the window
// was designed for, so numbers quoted in the window's description keep their meaning.

#include <cstdint>

// Dialog results and the IDs of the standard buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Notification codes a control sends with its command.
inline constexpr int BN_CLICKED = 0;     // push button or check box clicked
inline constexpr int CBN_SELCHANGE = 1;  // the user chose a combo entry
inline constexpr int EN_CHANGE = 0x300;  // the user changed an edit box's text

// A combo box without a selected entry.
inline constexpr int CB_ERR = -1;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;

// Check box states.
inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;

// The one message PreTranslateMessage sees: a key press.
inline constexpr unsigned WM_KEYDOWN = 0x0100;

// Mouse messages an owner-drawn control passes to its dialog (CDialogEx::OnItemMouse),
// and the state of the left button that comes with them.
inline constexpr unsigned WM_MOUSEMOVE = 0x0200;
inline constexpr unsigned WM_LBUTTONDOWN = 0x0201;
inline constexpr unsigned WM_LBUTTONUP = 0x0202;
inline constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
inline constexpr unsigned WM_MOUSEWHEEL = 0x020A;
inline constexpr unsigned WM_MOUSELEAVE = 0x02A3;
inline constexpr unsigned MK_LBUTTON = 0x0001;
// One notch of a mouse wheel; a finer wheel or a touchpad turns by parts of it.
inline constexpr int WHEEL_DELTA = 120;

// Messages a program posts to its own dialogs (CDialogEx::PostMessage) are numbered
// from WM_APP; their two parameters mean what the program says.
inline constexpr unsigned WM_APP = 0x8000;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// A colour as red, green and blue of 0 to 255.
using COLORREF = std::uint32_t;
constexpr COLORREF RGB(unsigned red, unsigned green, unsigned blue) {
  return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}

// A point and a rectangle in pixels, x to the right and y down.
struct POINT {
  int x, y;
};

struct RECT {
  int left, top, right, bottom;  // right and bottom lie just outside
};

// SetWindowPos flags.
inline constexpr unsigned SWP_NOSIZE = 0x0001;
inline constexpr unsigned SWP_NOMOVE = 0x0002;
inline constexpr unsigned SWP_NOZORDER = 0x0004;

// List view item states and GetNextItem flags.
inline constexpr unsigned LVIS_FOCUSED = 0x0001;
inline constexpr unsigned LVIS_SELECTED = 0x0002;
inline constexpr unsigned LVNI_FOCUSED = 0x0001;

// Virtual keys the dialog's key handling knows.
inline constexpr unsigned VK_TAB = 0x09;
inline constexpr unsigned VK_RETURN = 0x0D;
inline constexpr unsigned VK_ESCAPE = 0x1B;
inline constexpr unsigned VK_APPS = 0x5D;  // the Menu key
inline constexpr unsigned VK_F1 = 0x70;
inline constexpr unsigned VK_F10 = 0x79;

// System commands. The low four bits are reserved: compare (id & 0xFFF0).
inline constexpr unsigned SC_CLOSE = 0xF060;
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;  // the About entry; F1 chooses it too

// Menu item flags.
inline constexpr unsigned MF_STRING = 0x0000;
inline constexpr unsigned MF_SEPARATOR = 0x0800;

// Window icon slots.
inline constexpr bool ICON_SMALL = false;
inline constexpr bool ICON_BIG = true;

// List view extended styles (report mode).
inline constexpr unsigned LVS_EX_GRIDLINES = 0x0001;
inline constexpr unsigned LVS_EX_FULLROWSELECT = 0x0020;
inline constexpr unsigned LVS_EX_ONECLICKACTIVATE = 0x0040;

// List view column alignment.
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;

// A key press on its way to the dialog, as PreTranslateMessage sees it. The window
// may change wParam (for instance Enter into Tab); the dialog's own key handling
// then acts on the changed key, with Shift read from the keyboard as it is.
struct MSG {
  unsigned message = 0;  // WM_KEYDOWN
  unsigned wParam = 0;   // virtual key
  int controlId = 0;     // ID of the control the key is aimed at; 0 for the dialog
};

// An icon resource loaded by CWinApp::LoadIcon; owned by the layer, never freed.
struct IconResource;
using HICON = const IconResource*;
