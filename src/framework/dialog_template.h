#pragma once
// A dialog described as data: caption, size and font, then its controls in
// template order. Template order is the creation order, the stacking order and the
// tab order; every control with an ID other than -1 is a tab stop, except group
// boxes, labels and icons, which never take the focus.

#include <span>

enum class ControlKind {
  GroupBox,      // frame with a title; never a tab stop, transparent to the mouse
  Label,         // static text, left-aligned
  DropDownList,  // combo box the user can only pick from
  CheckBox,      // automatic check box
  Edit,          // single-line edit box
  PushButton,
  DefPushButton,  // push button drawn as the default one (Enter still never presses it)
  ListView,       // report-mode list (CListCtrl)
  Icon,           // an icon resource; its text is the resource ID in decimal, e.g. "128"
  ProgressBar,    // a bar that fills from left to right (CProgressCtrl); never a tab stop
  OwnerDrawn,     // painted by the dialog (CDialogEx::OnDrawItem); never a tab stop
};

// Control styles; a kind ignores the flags that do not apply to it.
inline constexpr unsigned ES_READONLY = 0x0001;     // edit: the user cannot change the text
inline constexpr unsigned ES_AUTOHSCROLL = 0x0002;  // edit: scrolls sideways (always so here)
inline constexpr unsigned WS_BORDER = 0x0004;       // edit, list: draw a frame
inline constexpr unsigned WS_VSCROLL = 0x0008;      // combo, list: vertical scroll bar when needed
inline constexpr unsigned SS_NOPREFIX = 0x0010;     // label: show '&' as it is
inline constexpr unsigned LVS_REPORT = 0x0020;      // list: report mode (the only mode)
inline constexpr unsigned ES_MULTILINE = 0x0040;    // edit: several lines, wrapped at words,
                                                    // scrolling down; for showing text

// Dialog styles.
inline constexpr unsigned WS_SYSMENU = 0x0100;     // system menu (context menu, F1) and close box
inline constexpr unsigned WS_THICKFRAME = 0x0200;  // the user may resize; controls stay put
inline constexpr unsigned DS_CENTER = 0x0400;      // centred on the screen, else over the parent
inline constexpr unsigned DS_MODALFRAME = 0x0800;  // fixed-size dialog frame

struct DialogControl {
  int id;  // -1 for a control the code never addresses
  ControlKind kind;
  const char* text;  // Latin-1 bytes, one byte per character ("\xB0" is the degree sign)
  int x, y, cx, cy;  // dialog units
  unsigned style;
};

struct DialogTemplate {
  const char* caption;   // Latin-1
  int cx, cy;            // client area, dialog units
  const char* fontName;  // "MS Shell Dlg" means the system's default sans-serif font
  int pointSize;
  unsigned style;
  std::span<const DialogControl> controls;
};

// How a control follows the dialog's size: each share is the percentage of the
// dialog's growth (beyond its template size) by which the control moves or grows.
struct DynamicLayoutItem {
  int moveX = 0, moveY = 0;
  int sizeX = 0, sizeY = 0;
};
