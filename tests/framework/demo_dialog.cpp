#include "demo_dialog.h"

namespace {

constexpr unsigned kEdit = WS_BORDER | ES_AUTOHSCROLL;

constexpr DialogControl kMainControls[] = {
    {-1, ControlKind::GroupBox, "Projection", 7, 7, 296, 70, 0},
    {-1, ControlKind::Label, "From", 14, 22, 17, 8, 0},
    {-1, ControlKind::Label, "To", 14, 38, 9, 8, 0},
    {-1, ControlKind::Label, "Negeri", 14, 54, 22, 8, 0},
    {-1, ControlKind::Label, "Datum", 163, 56, 22, 8, 0},
    {kFrom, ControlKind::DropDownList, "", 40, 20, 246, 13, WS_VSCROLL},
    {kTo, ControlKind::DropDownList, "", 40, 37, 246, 13, WS_VSCROLL},
    {kNegeri, ControlKind::DropDownList, "", 40, 54, 117, 13, WS_VSCROLL},
    {kDatum, ControlKind::DropDownList, "", 191, 55, 64, 13, WS_VSCROLL},
    {kUseZ, ControlKind::CheckBox, "Z", 261, 57, 19, 11, 0},
    {-1, ControlKind::GroupBox, "File", 7, 83, 291, 50, 0},
    {-1, ControlKind::Label, "File Input", 14, 94, 31, 8, 0},
    {kFileInput, ControlKind::Edit, "", 46, 92, 220, 14, ES_READONLY | kEdit},
    {kBrowse, ControlKind::PushButton, "....", 270, 92, 20, 14, 0},
    {-1, ControlKind::Label, "Header", 14, 110, 24, 8, 0},
    {kHeader, ControlKind::Edit, "", 46, 110, 40, 14, kEdit},
    {-1, ControlKind::Label, "Format : ID,X(LONG),Y(LAT),Z(h)", 99, 113, 110, 8, 0},
    {kList, ControlKind::ListView, "", 17, 145, 419, 104, LVS_REPORT | WS_BORDER},
    {-1, ControlKind::Label, "Preview", 17, 135, 26, 8, 0},
    {-1, ControlKind::GroupBox, "Format", 314, 16, 73, 119, 0},
    {-1, ControlKind::Label, "ID", 320, 45, 8, 8, 0},
    {-1, ControlKind::Label, "X(LONG)", 320, 59, 28, 8, 0},
    {-1, ControlKind::Label, "Y(LAT)", 320, 75, 22, 8, 0},
    {-1, ControlKind::Label, "Z(h)", 320, 89, 14, 8, 0},
    {-1, ControlKind::Label, "Column", 354, 28, 24, 8, 0},
    {kIdColumn, ControlKind::Edit, "", 351, 41, 20, 14, kEdit},
    {kXColumn, ControlKind::Edit, "", 351, 55, 20, 14, kEdit},
    {kYColumn, ControlKind::Edit, "", 351, 70, 20, 14, kEdit},
    {kZColumn, ControlKind::Edit, "", 351, 86, 20, 14, kEdit},
    {kRefresh, ControlKind::PushButton, "Refresh", 327, 103, 50, 23, 0},
    {kConvert, ControlKind::PushButton, "Convert", 395, 21, 86, 25, 0},
    {kResult, ControlKind::Edit, "", 46, 254, 393, 14, ES_READONLY | ES_AUTOHSCROLL},
    {-1, ControlKind::Label, "Result:", 17, 255, 24, 8, 0},
    {kDms, ControlKind::CheckBox, "dd\xB0mm'ss\"", 403, 69, 51, 10, 0},
    {-1, ControlKind::GroupBox, "Output", 398, 57, 87, 70, 0},
    {-1, ControlKind::Label, "Sec Decimal", 403, 85, 40, 8, 0},
    {kSecDecimals, ControlKind::Edit, "", 450, 82, 28, 14, kEdit},
    {-1, ControlKind::Label, "XY Decimal", 402, 107, 38, 8, 0},
    {kXyDecimals, ControlKind::Edit, "", 450, 105, 29, 14, kEdit},
};

constexpr DialogControl kAboutControls[] = {
    {-1, ControlKind::Icon, "128", 14, 14, 21, 20, 0},
    {-1, ControlKind::Label, "Demo, Version 1.0", 42, 14, 114, 8, SS_NOPREFIX},
    {-1, ControlKind::Label, "Surveying && mapping demo", 42, 26, 114, 8, 0},
    {IDOK, ControlKind::DefPushButton, "OK", 113, 41, 50, 14, 0},
};

}  // namespace

const DialogTemplate kDemoMainTemplate{
    "Demo", 503, 282, "MS Shell Dlg", 8, WS_SYSMENU | WS_THICKFRAME | DS_CENTER, kMainControls};

const DialogTemplate kDemoAboutTemplate{
    "About Demo", 170, 62, "MS Shell Dlg", 8, DS_MODALFRAME | WS_SYSMENU, kAboutControls};

const std::vector<int> kDemoTabStops = {
    kFrom, kTo, kNegeri, kDatum, kUseZ, kFileInput, kBrowse, kHeader, kList, kIdColumn,
    kXColumn, kYColumn, kZColumn, kRefresh, kConvert, kResult, kDms, kSecDecimals, kXyDecimals,
};

bool DemoDialog::OnInitDialog() {
  CDialogEx::OnInitDialog();
  if (CMenu* menu = GetSystemMenu(false); menu && addAboutEntry) {
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, "&About Demo...");
  }
  HICON icon = AfxGetApp() ? AfxGetApp()->LoadIcon(128) : nullptr;
  SetIcon(icon, ICON_BIG);
  SetIcon(icon, ICON_SMALL);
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
    pMsg->wParam = VK_TAB;
  }
  return CDialogEx::PreTranslateMessage(pMsg);
}

void DemoDialog::OnSysCommand(unsigned id, long param) {
  sysCommands.push_back(id);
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
