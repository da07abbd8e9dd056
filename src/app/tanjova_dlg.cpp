#include "app/tanjova_dlg.h"

#include <algorithm>
#include <climits>

#include "app/about_dlg.h"
#include "app/dialog_templates.h"
#include "app/resource.h"
#include "job/convert_job.h"
#include "job/integer_text.h"
#include "job/job_settings.h"
#include "routes/projections.h"
#include "routes/zones.h"

namespace {

// The Datum list: entry i stands for year kDatumYears[i].
constexpr int kDatumYears[] = {2000, 2009};

// The record list's columns; widths in pixels.
struct RecordColumn {
  const char* heading;
  int width;
};
constexpr RecordColumn kRecordColumns[] = {
    {"ID", 100}, {"X(Long)", 100}, {"Y(Lat)", 100}, {"Z(h)", 100}, {"Fields", 1000},
};
constexpr int kFieldsColumn = 4;

}  // namespace

CTanjovaDlg::CTanjovaDlg(CWnd* pParent)
    : CDialogEx(kMainWindowTemplate, pParent),
      m_hIcon(AfxGetApp() ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : nullptr) {}

CTanjovaDlg::~CTanjovaDlg() = default;

std::span<const MessageMapEntry> CTanjovaDlg::GetMessageMap() const {
  static const MessageMapEntry kMap[] = {
      ON_BN_CLICKED(IDC_BROWSE, &CTanjovaDlg::OnBrowse),
      ON_BN_CLICKED(IDC_REFRESH, &CTanjovaDlg::OnRefresh),
      ON_BN_CLICKED(IDC_CONVERT, &CTanjovaDlg::OnConvert),
      ON_CBN_SELCHANGE(IDC_FROM, &CTanjovaDlg::OnSelChangeFrom),
      ON_CBN_SELCHANGE(IDC_TO, &CTanjovaDlg::OnSelChangeTo),
      ON_CBN_SELCHANGE(IDC_NEGERI, &CTanjovaDlg::OnSelChangeNegeri),
      ON_CBN_SELCHANGE(IDC_DATUM, &CTanjovaDlg::OnSelChangeDatum),
  };
  return kMap;
}

void CTanjovaDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FROM, m_from);
  DDX_Control(pDX, IDC_TO, m_to);
  DDX_Control(pDX, IDC_NEGERI, m_negeri);
  DDX_Control(pDX, IDC_DATUM, m_datum);
  DDX_Control(pDX, IDC_USE_HEIGHT, m_useHeight);
  DDX_Control(pDX, IDC_FILE_INPUT, m_fileInput);
  DDX_Control(pDX, IDC_HEADER, m_header);
  DDX_Control(pDX, IDC_RECORDS, m_records);
  DDX_Control(pDX, IDC_ID_COLUMN, m_idColumn);
  DDX_Control(pDX, IDC_X_COLUMN, m_xColumn);
  DDX_Control(pDX, IDC_Y_COLUMN, m_yColumn);
  DDX_Control(pDX, IDC_Z_COLUMN, m_zColumn);
  DDX_Control(pDX, IDC_CONVERT, m_convert);
  DDX_Control(pDX, IDC_RESULT, m_result);
  DDX_Control(pDX, IDC_DMS, m_dms);
  DDX_Control(pDX, IDC_SEC_DECIMALS, m_secDecimals);
  DDX_Control(pDX, IDC_XY_DECIMALS, m_xyDecimals);
}

// Enter and Escape move to the next control (Shift: the previous one), as Tab does:
// they never press a button and never close the window.
bool CTanjovaDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
    pMsg->wParam = VK_TAB;
  }
  return CDialogEx::PreTranslateMessage(pMsg);
}

bool CTanjovaDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();

  if (CMenu* pSysMenu = GetSystemMenu(false)) {
    const std::string aboutMenu = LoadResourceString(IDS_ABOUTBOX);
    if (!aboutMenu.empty()) {
      pSysMenu->AppendMenu(MF_SEPARATOR);
      pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutMenu);
    }
  }

  SetIcon(m_hIcon, ICON_BIG);
  SetIcon(m_hIcon, ICON_SMALL);

  m_records.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE);
  int column = 0;
  for (const RecordColumn& recordColumn : kRecordColumns) {
    m_records.InsertColumn(column++, recordColumn.heading, LVCFMT_LEFT, recordColumn.width);
  }

  // Convert waits for a file chosen through Browse.
  m_convert.EnableWindow(false);

  ApplyDefaultSettings();
  FillControls();
  return true;  // the focus goes to the first control, From
}

void CTanjovaDlg::OnSysCommand(unsigned nID, long lParam) {
  if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
  } else {
    CDialogEx::OnSysCommand(nID, lParam);
  }
}

void CTanjovaDlg::FillControls() {
  m_negeri.ResetContent();
  m_from.ResetContent();
  m_to.ResetContent();
  m_datum.ResetContent();

  for (std::string_view zone : kZoneNames) m_negeri.AddString(std::string(zone));
  m_negeri.SetCurSel(g_settings.stateChoice);
  for (std::string_view projection : kProjectionNames) m_from.AddString(std::string(projection));
  m_from.SetCurSel(g_settings.sourceChoice);
  for (std::string_view projection : kProjectionNames) m_to.AddString(std::string(projection));
  m_to.SetCurSel(g_settings.targetChoice);
  for (int year : kDatumYears) m_datum.AddString(IntToText(year));
  m_datum.SetCurSel(g_settings.datumChoice);

  m_header.SetWindowText(IntToText(g_settings.headerLines));
  m_idColumn.SetWindowText(IntToText(g_settings.idColumn));
  m_xColumn.SetWindowText(IntToText(g_settings.xColumn));
  m_yColumn.SetWindowText(IntToText(g_settings.yColumn));
  m_zColumn.SetWindowText(IntToText(g_settings.zColumn));
  m_secDecimals.SetWindowText(IntToText(g_settings.secondsDecimals));
  m_xyDecimals.SetWindowText(IntToText(g_settings.xyDecimals));
  m_fileInput.SetPathText(g_settings.inputPath);

  m_useHeight.SetCheck(g_settings.useHeight ? BST_CHECKED : BST_UNCHECKED);
}

void CTanjovaDlg::ReadOptions() {
  g_settings.idColumn = ReadLeadingInteger(m_idColumn.GetWindowText());
  g_settings.xColumn = ReadLeadingInteger(m_xColumn.GetWindowText());
  g_settings.yColumn = ReadLeadingInteger(m_yColumn.GetWindowText());
  g_settings.zColumn = ReadLeadingInteger(m_zColumn.GetWindowText());
  g_settings.secondsDecimals = ReadLeadingInteger(m_secDecimals.GetWindowText());
  g_settings.xyDecimals = ReadLeadingInteger(m_xyDecimals.GetWindowText());
  g_settings.headerLines = ReadLeadingInteger(m_header.GetWindowText());
  g_settings.dmsOutput = m_dms.GetCheck() == BST_CHECKED;
  g_settings.useHeight = m_useHeight.GetCheck() == BST_CHECKED;
}

void CTanjovaDlg::ReadSelections() {
  SetSourceProjection(m_from.GetLBText(m_from.GetCurSel()));
  SetTargetProjection(m_to.GetLBText(m_to.GetCurSel()));
  SetStateName(m_negeri.GetLBText(m_negeri.GetCurSel()));
  g_settings.datumYear = m_datum.GetCurSel() == 0 ? kDatumYears[0] : kDatumYears[1];
}

void CTanjovaDlg::OnSelChangeFrom() { g_settings.sourceChoice = m_from.GetCurSel(); }

void CTanjovaDlg::OnSelChangeTo() { g_settings.targetChoice = m_to.GetCurSel(); }

void CTanjovaDlg::OnSelChangeNegeri() { g_settings.stateChoice = m_negeri.GetCurSel(); }

void CTanjovaDlg::OnSelChangeDatum() { g_settings.datumChoice = m_datum.GetCurSel(); }

void CTanjovaDlg::OnBrowse() {
  CFileDialog dlgFile(true, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr,
                      this);
  if (dlgFile.DoModal() != IDOK) return;
  SetInputPath(dlgFile.GetPathName());
  m_fileInput.SetPathText(g_settings.inputPath);
  PreviewFile();
  m_convert.EnableWindow(true);
}

void CTanjovaDlg::OnRefresh() { PreviewFile(); }

// A file that cannot be read leaves the list empty; Convert reports why.
void CTanjovaDlg::PreviewFile() {
  m_records.DeleteAllItems();
  ReadOptions();
  std::string failure;
  PreviewRecords(*this, failure, kPreviewRows);
}

void CTanjovaDlg::OnConvert() {
  ReadSelections();
  ReadOptions();
  // The records are shown together when the job is done.
  m_records.SetRedraw(false);
  RunConvertJob(*this);
  m_records.SetRedraw(true);
}

void CTanjovaDlg::ClearRecordRows() { m_records.DeleteAllItems(); }

void CTanjovaDlg::AddRecordRow(std::int64_t row, std::string_view identifier, std::string_view x,
                               std::string_view y, std::string_view z,
                               std::optional<std::string_view> extraFields) {
  const int index = m_records.InsertItem(static_cast<int>(std::min<std::int64_t>(row, INT_MAX)),
                                         m_cellText.assign(identifier));
  if (index < 0) return;
  m_records.SetItemText(index, 1, m_cellText.assign(x));
  m_records.SetItemText(index, 2, m_cellText.assign(y));
  m_records.SetItemText(index, 3, m_cellText.assign(z));
  if (extraFields) m_records.SetItemText(index, kFieldsColumn, m_cellText.assign(*extraFields));
}

void CTanjovaDlg::ShowOutputPath(std::string_view path) { m_result.SetPathText(std::string(path)); }

// The message takes the place of the last output path, which no longer describes
// what happened. It may name a file, so it is shown in the file-name encoding.
void CTanjovaDlg::ShowFailure(std::string_view message) {
  m_result.SetPathText(std::string(message));
}
