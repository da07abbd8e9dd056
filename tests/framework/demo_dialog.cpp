/*
 * Builds the demo dialogs' templates and DemoDialog's behaviour. The main template takes the
 * converter's main window layout under its own caption, the About template lists its controls
 * here, and kDemoTabStops gives the expected focus order. DemoDialog binds four members in
 * DoDataExchange, then OnInitDialog adds the About menu entry, sets the icon and gives the list
 * its columns; the other handlers only record commands and system commands for the tests to
 * inspect, or turn keys into Tab.
 */
#include "demo_dialog.h"

#include "app/dialog_templates.h"

using namespace tanjova;

namespace {

// Static controls take ID -1; the icon's text names the resource loaded as 128 elsewhere, and the
// SS_NOPREFIX label would show an ampersand as it stands.
constexpr DialogControl kAboutControls[] = {
    {-1, ControlKind::Icon, "128", 14, 14, 21, 20, 0},
    {-1, ControlKind::Label, "Demo, Version 1.0", 42, 14, 114, 8, SS_NOPREFIX},
    {-1, ControlKind::Label, "Surveying && mapping demo", 42, 26, 114, 8, 0},
    {IDOK, ControlKind::DefPushButton, "OK", 113, 41, 50, 14, 0},
};

}  // namespace

// The converter's own main window layout, under another caption.
const DialogTemplate kDemoMainTemplate{"Demo",
                                       kMainWindowTemplate.cx,
                                       kMainWindowTemplate.cy,
                                       kMainWindowTemplate.fontName,
                                       kMainWindowTemplate.pointSize,
                                       kMainWindowTemplate.style,
                                       kMainWindowTemplate.controls};

const DialogTemplate kDemoAboutTemplate{
    "About Demo", 170, 62, "MS Shell Dlg", 8, DS_MODALFRAME | WS_SYSMENU, kAboutControls};

// Template order of the main window's focusable controls.
const std::vector<int> kDemoTabStops = {
    kFrom,        kTo,         kNegeri,     kDatum,       kUseZ,         kFileInput,
    kBrowse,      kHeader,     kOutputPath, kOutputFile,  kIdColumn,     kXColumn,
    kYColumn,     kZColumn,    kRefresh,    kDms,         kSecDecimals,  kXyDecimals,
    kOutputFormat, kConvert,     kShowMap,    kColumnNames, kDropComments, kWritePrj,   kList,
    kNextSuspect, kExplain,    kResult,     kStop,        kPointX,       kPointY,
    kPointZ,      kPointResult, kCopyPoint,
};

bool DemoDialog::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // The entry is added only when a system menu exists and addAboutEntry is set.
  if (CMenu* menu = GetSystemMenu(false); menu && addAboutEntry) {
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, "&About Demo...");
  }
  // Without an application object both icons are set to null.
  HICON icon = AfxGetApp() ? AfxGetApp()->LoadIcon(128) : nullptr;
  SetIcon(icon, ICON_BIG);
  SetIcon(icon, ICON_SMALL);
  // Columns are added only if the list was bound, which depends on the template holding kList.
  if (list.IsAttached()) {
    list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE);
    list.InsertColumn(0, "ID", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "X(Long)", LVCFMT_LEFT, 100);
    list.InsertColumn(2, "Y(Lat)", LVCFMT_LEFT, 100);
    list.InsertColumn(3, "Z(h)", LVCFMT_LEFT, 100);
    list.InsertColumn(4, "Fields", LVCFMT_LEFT, 1000);
  }
  return true;
}

void DemoDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, kFrom, from);
  DDX_Control(pDX, kFileInput, fileInput);
  DDX_Control(pDX, kUseZ, useZ);
  DDX_Control(pDX, kList, list);
}

bool DemoDialog::PreTranslateMessage(MSG* pMsg) {
  if (rewriteEnterAndEscape && pMsg->message == WM_KEYDOWN &&
      (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
    // With the flag set, Enter and Escape move focus as Tab does, so they never reach the dialog's
    // default OK or Cancel handling.
    pMsg->wParam = VK_TAB;
  }
  return CDialogEx::PreTranslateMessage(pMsg);
}

void DemoDialog::OnSysCommand(unsigned id, long param) {
  sysCommands.push_back(id);
  // The low four bits of a system command ID are masked off before the comparison; a refused close
  // is still recorded above but never reaches the base handler.
  if (refuseClose && (id & 0xFFF0) == SC_CLOSE) return;
  CDialogEx::OnSysCommand(id, param);
}

std::span<const MessageMapEntry> DemoDialog::GetMessageMap() const {
  static const MessageMapEntry kMap[] = {
      ON_BN_CLICKED(kBrowse, &DemoDialog::OnBrowse),
      ON_BN_CLICKED(kRefresh, &DemoDialog::OnRefresh),
      ON_BN_CLICKED(kConvert, &DemoDialog::OnConvert),
      ON_CBN_SELCHANGE(kFrom, &DemoDialog::OnSelChangeFrom),
  };
  return kMap;
}
