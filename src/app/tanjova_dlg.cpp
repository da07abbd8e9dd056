#include "app/tanjova_dlg.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <tuple>

#include "app/about_dlg.h"
#include "app/dialog_templates.h"
#include "app/epsg_code_dlg.h"
#include "app/resource.h"
#include "app/window_profile.h"
#include "epsg/epsg_system.h"
#include "epsg/malaysian_epsg_systems.h"
#include "epsg/epsg_database.h"
#include "job/convert_job.h"
#include "job/epsg_ends.h"
#include "job/job_settings.h"
#include "job/pair_explanation.h"
#include "job/single_point.h"
#include "routes/catalogue.h"
#include "routes/route.h"
#include "routes/zone_areas.h"
#include "routes/zones.h"
#include "text/fixed_text.h"
#include "text/integer_text.h"
#include "text/text_encoding.h"
#include "text/text_format.h"
#include "text/utf8_text.h"

namespace tanjova {

namespace {

// The From and To lists' last entry, which asks for an EPSG code.
constexpr const char* kAskForEpsgCode = "EPSG code...";

// The Datum list: entry i stands for year kDatumYears[i].
constexpr int kDatumYears[] = {2000, 2009};

// The record list's columns (in RecordListColumn order): headings for grid and for
// latitude/longitude points, widths in pixels.
struct RecordColumn {
  const char* gridHeading;
  const char* latLongHeading;
  int width;
};
constexpr RecordColumn kRecordColumns[kRecordListColumns] = {
    {"ID", "ID", 100},          {"Easting", "Long", 100},       {"Northing", "Lat", 100},
    {"Z(h)", "Z(h)", 70},       {"To Easting", "To Long", 110}, {"To Northing", "To Lat", 110},
    {"Fields", "Fields", 1000},
};
constexpr bool IsConvertedColumn(int column) {
  return column == kConvertedXListColumn || column == kConvertedYListColumn;
}

// The file dialog's filters.
constexpr char kPointFileFilter[] =
    "Point files|*.csv;*.txt;*.xlsx;*.ods|Spreadsheets|*.xlsx;*.ods|All files|*.*||";

// Colours of the result line.
constexpr COLORREF kErrorColor = RGB(192, 0, 0);
constexpr COLORREF kWarningColor = RGB(176, 96, 0);

// The job fills the progress bar in this many steps.
constexpr int kProgressSteps = 1000;

// Which controls change the job: off while a conversion runs.
constexpr int kSettingControls[] = {
    IDC_FROM,     IDC_TO,      IDC_NEGERI,    IDC_DATUM,        IDC_USE_HEIGHT,
    IDC_BROWSE,   IDC_HEADER,  IDC_ID_COLUMN, IDC_X_COLUMN,     IDC_Y_COLUMN,
    IDC_Z_COLUMN, IDC_REFRESH, IDC_DMS,       IDC_SEC_DECIMALS, IDC_XY_DECIMALS,
    IDC_OUTPUT_FILE, IDC_OUTPUT_FORMAT,
};

// The output formats as the drop-down names them, in the order of OutputFormat.
constexpr const char* kOutputFormatNames[] = {"CSV",       "KML", "GeoJSON", "GeoPackage",
                                              "Shapefile", "DXF", "Excel"};

// The number boxes, as Convert checks them: each names its setting and the whole
// numbers it takes.
struct NumberBox {
  int id;
  const char* name;
  int lowest;
  int highest;
};
constexpr NumberBox kNumberBoxes[] = {
    {IDC_HEADER, "Header", 0, kMostWholeSetting},
    {IDC_ID_COLUMN, "ID column", 1, kMostWholeSetting},
    {IDC_X_COLUMN, "X(LONG) column", 1, kMostWholeSetting},
    {IDC_Y_COLUMN, "Y(LAT) column", 1, kMostWholeSetting},
    {IDC_Z_COLUMN, "Z(h) column", 1, kMostWholeSetting},
    {IDC_SEC_DECIMALS, "Sec Decimal", 0, kMostDecimals},
    {IDC_XY_DECIMALS, "XY Decimal", 0, kMostDecimals},
};

// Blanks around a typed number are no part of it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// 12345 -> "12,345".
std::string GroupedCount(std::int64_t count) { return GroupedCountText(count); }

// "12,345 records converted to /data/pts-cas.csv in 0.4 s".
std::string ConvertedText(const ConversionRun::Outcome& outcome) {
  std::string text = GroupedCount(outcome.records);
  text += outcome.records == 1 ? " record converted to " : " records converted to ";
  text += outcome.outputPath;
  text += " in ";
  AppendFixed(text, outcome.seconds, 1);
  text += " s";
  for (const std::string& warning : outcome.warnings) text += ". " + warning;
  return text;
}

RecordFieldNumbers FieldsOf(const JobSettings& settings) {
  return {settings.columns.id, settings.columns.x, settings.columns.y, settings.columns.z};
}

bool IsUtf8File(const std::string& path) {
  return FileSampleEncoding(path.c_str()) == TextEncoding::kUtf8;
}

// The Datum list's entry of a year.
int DatumChoice(int year) { return year == kDatumYears[0] ? 0 : 1; }

// With the map shown, the list keeps this share of its width; the map sits beside it
// after a gap, and the map's readout beneath both, in dialog units.
constexpr int kListShareWithMap = 55;
constexpr int kMapGap = 4;
constexpr int kMapReadoutHeight = 17;

// What the map reads out when the pointer is elsewhere.
constexpr char kMapHint[] =
    "Wheel: zoom. Drag: move. Double-click: back to the points. Click a point for its values.";

// The folder a file lies in.
std::string FolderOf(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

// A path, or the first of several with how many follow: "/data/a.csv (+2 more)".
std::string FirstOfPaths(const std::string& first, std::size_t count) {
  if (count <= 1) return first;
  return first + " (+" + std::to_string(count - 1) + " more)";
}

// A preview's records: where their lines lie, and their positions when the input is
// latitude and longitude.
class PreviewPlaces final : public JobView {
 public:
  explicit PreviewPlaces(bool latLong) : latLong_(latLong) {}
  void ClearRecordRows() override {
    index = RecordIndex();
    points.clear();
  }
  void AddRecordRow(std::int64_t, std::string_view, std::string_view, std::string_view,
                    std::string_view, std::optional<std::string_view>) override {}
  void AddRecordPlace(std::int64_t, const RecordPlace& place) override {
    index.Add(place.inputOffset, 0);
    if (latLong_)
      points.push_back({static_cast<float>(place.inputX), static_cast<float>(place.inputY)});
  }
  void ShowOutputPath(std::string_view) override {}
  void ShowFailure(std::string_view) override {}
  RecordIndex index;
  MapPoints points;

 private:
  bool latLong_;
};

}  // namespace

CTanjovaDlg::CTanjovaDlg(CWnd* pParent)
    : CDialogEx(kMainWindowTemplate, pParent),
      m_hIcon(AfxGetApp() ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : nullptr) {}

// A conversion still running is stopped, and the list let go of its rows, before
// the window goes.
CTanjovaDlg::~CTanjovaDlg() {
  m_run.reset();
  m_records.SetItemSource(nullptr);
}

std::span<const MessageMapEntry> CTanjovaDlg::GetMessageMap() const {
  static const MessageMapEntry kMap[] = {
      ON_BN_CLICKED(IDC_BROWSE, &CTanjovaDlg::OnBrowse),
      ON_BN_CLICKED(IDC_REFRESH, &CTanjovaDlg::OnRefresh),
      ON_BN_CLICKED(IDC_CONVERT, &CTanjovaDlg::OnConvert),
      ON_BN_CLICKED(IDC_STOP, &CTanjovaDlg::OnStop),
      ON_CBN_SELCHANGE(IDC_FROM, &CTanjovaDlg::OnSelChangeFrom),
      ON_CBN_SELCHANGE(IDC_TO, &CTanjovaDlg::OnSelChangeTo),
      ON_CBN_SELCHANGE(IDC_NEGERI, &CTanjovaDlg::OnSelChangeNegeri),
      ON_CBN_SELCHANGE(IDC_DATUM, &CTanjovaDlg::OnSelChangeDatum),
      ON_CBN_SELCHANGE(IDC_OUTPUT_FORMAT, &CTanjovaDlg::OnSelChangeOutputFormat),
      ON_BN_CLICKED(IDC_USE_HEIGHT, &CTanjovaDlg::OnSettingChanged),
      ON_BN_CLICKED(IDC_DMS, &CTanjovaDlg::OnSettingChanged),
      ON_BN_CLICKED(IDC_COLUMN_NAMES, &CTanjovaDlg::OnSettingChanged),
      ON_BN_CLICKED(IDC_DROP_COMMENTS, &CTanjovaDlg::OnSettingChanged),
      ON_BN_CLICKED(IDC_WRITE_PRJ, &CTanjovaDlg::OnSettingChanged),
      ON_BN_CLICKED(IDC_SHOW_MAP, &CTanjovaDlg::OnShowMap),
      ON_BN_CLICKED(IDC_OUTPUT_FILE, &CTanjovaDlg::OnOutputFile),
      ON_BN_CLICKED(IDC_NEXT_SUSPECT, &CTanjovaDlg::OnNextSuspect),
      ON_BN_CLICKED(IDC_EXPLAIN, &CTanjovaDlg::OnExplain),
      ON_BN_CLICKED(IDC_COPY_POINT, &CTanjovaDlg::OnCopyPoint),
      ON_EN_CHANGE(IDC_POINT_X, &CTanjovaDlg::OnPointChanged),
      ON_EN_CHANGE(IDC_POINT_Y, &CTanjovaDlg::OnPointChanged),
      ON_EN_CHANGE(IDC_POINT_Z, &CTanjovaDlg::OnPointChanged),
      ON_EN_CHANGE(IDC_HEADER, &CTanjovaDlg::OnSettingChanged),
      ON_EN_CHANGE(IDC_ID_COLUMN, &CTanjovaDlg::OnSettingChanged),
      ON_EN_CHANGE(IDC_X_COLUMN, &CTanjovaDlg::OnSettingChanged),
      ON_EN_CHANGE(IDC_Y_COLUMN, &CTanjovaDlg::OnSettingChanged),
      ON_EN_CHANGE(IDC_Z_COLUMN, &CTanjovaDlg::OnSettingChanged),
      ON_EN_CHANGE(IDC_SEC_DECIMALS, &CTanjovaDlg::OnSettingChanged),
      ON_EN_CHANGE(IDC_XY_DECIMALS, &CTanjovaDlg::OnSettingChanged),
      ON_MESSAGE(WM_CONVERSION_PROGRESS, &CTanjovaDlg::OnConversionProgress),
      ON_MESSAGE(WM_CONVERSION_ENDED, &CTanjovaDlg::OnConversionEnded),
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
  DDX_Control(pDX, IDC_BROWSE, m_browse);
  DDX_Control(pDX, IDC_HEADER, m_header);
  DDX_Control(pDX, IDC_RECORDS, m_records);
  DDX_Control(pDX, IDC_MAP, m_map);
  DDX_Control(pDX, IDC_MAP_READOUT, m_mapReadout);
  DDX_Control(pDX, IDC_SHOW_MAP, m_showMap);
  DDX_Control(pDX, IDC_COLUMN_NAMES, m_columnNames);
  DDX_Control(pDX, IDC_DROP_COMMENTS, m_dropComments);
  DDX_Control(pDX, IDC_WRITE_PRJ, m_writePrj);
  DDX_Control(pDX, IDC_OUTPUT_FORMAT, m_outputFormat);
  DDX_Control(pDX, IDC_ID_COLUMN, m_idColumn);
  DDX_Control(pDX, IDC_X_COLUMN, m_xColumn);
  DDX_Control(pDX, IDC_Y_COLUMN, m_yColumn);
  DDX_Control(pDX, IDC_Z_COLUMN, m_zColumn);
  DDX_Control(pDX, IDC_REFRESH, m_refresh);
  DDX_Control(pDX, IDC_CONVERT, m_convert);
  DDX_Control(pDX, IDC_RESULT, m_result);
  DDX_Control(pDX, IDC_PROGRESS, m_progress);
  DDX_Control(pDX, IDC_STOP, m_stop);
  DDX_Control(pDX, IDC_DMS, m_dms);
  DDX_Control(pDX, IDC_SEC_DECIMALS, m_secDecimals);
  DDX_Control(pDX, IDC_XY_DECIMALS, m_xyDecimals);
  DDX_Control(pDX, IDC_OUTPUT_PATH, m_outputPath);
  DDX_Control(pDX, IDC_OUTPUT_FILE, m_outputFileButton);
  DDX_Control(pDX, IDC_NEXT_SUSPECT, m_nextSuspect);
  DDX_Control(pDX, IDC_EXPLAIN, m_explain);
  DDX_Control(pDX, IDC_POINT_X, m_pointX);
  DDX_Control(pDX, IDC_POINT_Y, m_pointY);
  DDX_Control(pDX, IDC_POINT_Z, m_pointZ);
  DDX_Control(pDX, IDC_POINT_RESULT, m_pointResult);
  DDX_Control(pDX, IDC_COPY_POINT, m_copyPoint);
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
  DragAcceptFiles(true);

  // Extra width and height go to the list, its buttons stay at its right; the result
  // and the point stay beneath it.
  AddDynamicLayoutItem(IDC_RECORDS, {0, 0, 100, 100});
  AddDynamicLayoutItem(IDC_MAP, {0, 0, 100, 100});
  m_map.ShowWindow(SW_HIDE);
  AddDynamicLayoutItem(IDC_NEXT_SUSPECT, {100, 0, 0, 0});
  AddDynamicLayoutItem(IDC_EXPLAIN, {100, 0, 0, 0});
  AddDynamicLayoutItem(IDC_MAP_READOUT, {0, 100, 100, 0});
  m_mapReadout.ShowWindow(SW_HIDE);
  AddDynamicLayoutItem(IDC_RESULT_LABEL, {0, 100, 0, 0});
  AddDynamicLayoutItem(IDC_RESULT, {0, 100, 100, 0});
  AddDynamicLayoutItem(IDC_PROGRESS, {100, 100, 0, 0});
  AddDynamicLayoutItem(IDC_STOP, {100, 100, 0, 0});
  for (int id : {IDC_POINT_X, IDC_POINT_Y, IDC_POINT_Z, IDC_POINT_TO}) {
    AddDynamicLayoutItem(id, {0, 100, 0, 0});
  }
  AddDynamicLayoutItem(IDC_POINT_BOX, {0, 100, 100, 0});
  AddDynamicLayoutItem(IDC_POINT_RESULT, {0, 100, 100, 0});
  AddDynamicLayoutItem(IDC_COPY_POINT, {100, 100, 0, 0});

  m_records.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE);
  for (int column = 0; column < kRecordListColumns; ++column) {
    m_records.InsertColumn(column, kRecordColumns[column].gridHeading, LVCFMT_LEFT,
                           kRecordColumns[column].width);
  }
  m_progress.SetRange32(0, kProgressSteps);

  // Convert waits for a file chosen through Browse; Cancel for a conversion.
  m_convert.EnableWindow(false);
  m_stop.EnableWindow(false);

  m_nextSuspect.EnableWindow(false);
  m_copyPoint.EnableWindow(false);

  // The settings, folder and size of the last run.
  FillControls(ProfileSettings());
  ShowHeadings(false);
  if (CWinApp* app = AfxGetApp()) {
    m_folder = LoadProfileFolder(*app);
    const WindowSize size = LoadProfileWindowSize(*app);
    if (size.width > 0 && size.height > 0) {
      SetWindowPos(nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER);
    }
  }
  if (!m_startFiles.empty()) ChooseInputs(m_startFiles);
  return true;  // the focus goes to the first control, From
}

void CTanjovaDlg::OnSysCommand(unsigned nID, long lParam) {
  if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
    return;
  }
  if ((nID & 0xFFF0) == SC_CLOSE) {
    if (m_run) {
      // Closing during a conversion stops it first: no output file is left.
      m_batch.inputs.clear();
      m_run->Cancel();
      m_run.reset();
    }
    SaveProfile();
  }
  CDialogEx::OnSysCommand(nID, lParam);
}

void CTanjovaDlg::FillControls(const JobSettings& settings) {
  m_negeri.ResetContent();
  m_from.ResetContent();
  m_to.ResetContent();
  m_datum.ResetContent();

  for (std::string_view zone : kZoneNames) m_negeri.AddString(std::string(zone));
  m_negeri.SetCurSel(settings.zone - 1);
  ListEpsgSystems();
  m_fromEntry = EntryOf(settings.source, settings.sourceEpsg);
  m_toEntry = EntryOf(settings.target, settings.targetEpsg);
  FillSystemLists();
  for (int year : kDatumYears) m_datum.AddString(IntToText(year));
  m_datum.SetCurSel(DatumChoice(settings.datumYear));

  m_header.SetWindowText(IntToText(settings.headerLines));
  m_idColumn.SetWindowText(IntToText(settings.columns.id));
  m_xColumn.SetWindowText(IntToText(settings.columns.x));
  m_yColumn.SetWindowText(IntToText(settings.columns.y));
  m_zColumn.SetWindowText(IntToText(settings.columns.z));
  m_secDecimals.SetWindowText(IntToText(settings.secondsDecimals));
  m_xyDecimals.SetWindowText(IntToText(settings.xyDecimals));
  m_fileInput.SetPathText(m_inputPath);

  m_useHeight.SetCheck(settings.useHeight ? BST_CHECKED : BST_UNCHECKED);
  m_dms.SetCheck(settings.dmsOutput ? BST_CHECKED : BST_UNCHECKED);
  m_columnNames.SetCheck(settings.writeHeader ? BST_CHECKED : BST_UNCHECKED);
  m_dropComments.SetCheck(settings.dropComments ? BST_CHECKED : BST_UNCHECKED);
  m_writePrj.SetCheck(settings.writePrj ? BST_CHECKED : BST_UNCHECKED);
  m_outputFormat.ResetContent();
  for (const char* name : kOutputFormatNames) m_outputFormat.AddString(name);
  m_outputFormat.SetCurSel(static_cast<int>(settings.outputFormat));
  EnableZoneAndDatum();
}

JobSettings CTanjovaDlg::SettingsShown() const {
  JobSettings settings;
  settings.inputPath = m_inputPath;
  ShownEnd(m_from, settings.source, settings.sourceEpsg);
  ShownEnd(m_to, settings.target, settings.targetEpsg);
  settings.zone = m_negeri.GetCurSel() + 1;
  settings.datumYear = m_datum.GetCurSel() == 0 ? kDatumYears[0] : kDatumYears[1];
  settings.headerLines = ReadLeadingInteger(m_header.GetWindowText());
  settings.columns = {
      ReadLeadingInteger(m_idColumn.GetWindowText()), ReadLeadingInteger(m_xColumn.GetWindowText()),
      ReadLeadingInteger(m_yColumn.GetWindowText()), ReadLeadingInteger(m_zColumn.GetWindowText())};
  settings.secondsDecimals = ReadLeadingInteger(m_secDecimals.GetWindowText());
  settings.xyDecimals = ReadLeadingInteger(m_xyDecimals.GetWindowText());
  settings.dmsOutput = m_dms.GetCheck() == BST_CHECKED;
  settings.useHeight = m_useHeight.GetCheck() == BST_CHECKED;
  settings.writeHeader = m_columnNames.GetCheck() == BST_CHECKED;
  settings.dropComments = m_dropComments.GetCheck() == BST_CHECKED;
  settings.writePrj = m_writePrj.GetCheck() == BST_CHECKED;
  settings.outputFormat = static_cast<OutputFormat>(std::max(m_outputFormat.GetCurSel(), 0));
  return settings;
}

void CTanjovaDlg::ShownEnd(const CComboBox& list, SystemId& system, EpsgChoice& epsg) const {
  const int entry = list.GetCurSel();
  if (entry >= kSystemCount && entry < kSystemCount + static_cast<int>(m_epsgSystems.size())) {
    const EpsgEntry& shown = m_epsgSystems[static_cast<std::size_t>(entry - kSystemCount)];
    system = shown.node;
    epsg = {shown.code, shown.grid};
    return;
  }
  system = static_cast<SystemId>(entry < 0 || entry >= kSystemCount ? 0 : entry);
  epsg = {};
}

int CTanjovaDlg::EntryOf(SystemId system, const EpsgChoice& epsg) const {
  for (std::size_t i = 0; epsg.code != 0 && i < m_epsgSystems.size(); ++i) {
    if (m_epsgSystems[i].code == epsg.code) return kSystemCount + static_cast<int>(i);
  }
  return static_cast<int>(system);
}

void CTanjovaDlg::EnableZoneAndDatum() {
  const JobSettings settings = SettingsShown();
  const std::optional<Route> route =
      Route::Find(settings.source, settings.target, settings.zone, settings.datumYear);
  bool zone = false, datum = false;
  if (route) {
    zone = route->zone() != 0;
    for (int i = 0; i < route->path().count; ++i) {
      const Step step = route->path().steps[static_cast<std::size_t>(i)];
      if (step == Step::kCassiniForward || step == Step::kCassiniReverse) datum = true;
    }
  }
  m_negeri.EnableWindow(zone);
  m_datum.EnableWindow(datum);
}

void CTanjovaDlg::FillSystemLists() {
  for (CComboBox* list : {&m_from, &m_to}) {
    list->ResetContent();
    for (std::string_view system : kSystemNames) list->AddString(std::string(system));
    for (const EpsgEntry& entry : m_epsgSystems) {
      list->AddString(EpsgName(entry.code) + " " + entry.name);
    }
    list->AddString(kAskForEpsgCode);
  }
  m_from.SetCurSel(m_fromEntry);
  m_to.SetCurSel(m_toEntry);
}

int CTanjovaDlg::AskEntry() const { return kSystemCount + static_cast<int>(m_epsgSystems.size()); }

std::optional<int> CTanjovaDlg::AskForEpsgCode(std::string& failure) {
  CEpsgCodeDlg box(this);
  if (box.DoModal() != IDOK) return std::nullopt;
  const std::string& text = box.text();
  std::optional<int> code = EpsgCodeFromName(text);
  if (!code) code = EpsgCodeFromName("EPSG:" + text);
  if (!code) {
    failure = "\"" + text + "\" is no EPSG code; type its number, for example 3377";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < m_epsgSystems.size(); ++i) {
    if (m_epsgSystems[i].code == *code) return kSystemCount + static_cast<int>(i);
  }
  const EpsgLookup lookup = EpsgDatabase(EpsgName(*code)).LookUp(*code);
  if (!lookup.system) {
    failure = lookup.error;
    return std::nullopt;
  }
  m_epsgSystems.push_back({*code, lookup.system->name, lookup.system->node, lookup.system->grid});
  FillSystemLists();
  return AskEntry() - 1;
}

void CTanjovaDlg::OnSystemChosen(CComboBox& list, int& shownEntry) {
  if (list.GetCurSel() == AskEntry()) {
    std::string failure;
    const std::optional<int> entry = AskForEpsgCode(failure);
    if (!entry) {
      list.SetCurSel(shownEntry);  // the choice stays as it was
      if (!failure.empty()) ShowResult(failure, ResultTone::kError);
      return;
    }
    list.SetCurSel(*entry);
  }
  shownEntry = list.GetCurSel();
  EnableZoneAndDatum();
  OnSettingChanged();
}

void CTanjovaDlg::OnSelChangeFrom() { OnSystemChosen(m_from, m_fromEntry); }

void CTanjovaDlg::OnSelChangeTo() { OnSystemChosen(m_to, m_toEntry); }

void CTanjovaDlg::OnSelChangeNegeri() {
  m_map.Invalidate();  // the zone's box
  OnSettingChanged();
}

void CTanjovaDlg::OnSelChangeDatum() { OnSettingChanged(); }

// A result describes the settings it was made with: any change clears it, and with it
// the converted columns, the marks and the map's points of that run; the list and the
// map go back to the preview of the input.
void CTanjovaDlg::OnSettingChanged() {
  ShowResult(std::string());
  if (m_showingConverted || m_previewFailed) PreviewFile();
  ShowOutputPath();
  ConvertPoint();
}

// A file chosen under "Output file..." has the old format's name: the new format's
// output goes, under its own name, to the folder of that file.
void CTanjovaDlg::OnSelChangeOutputFormat() {
  m_outputFile.clear();
  OnSettingChanged();
}

// The file dialog opens in the folder of the file chosen, else in the one files were
// chosen in last time; several files may be chosen at once.
void CTanjovaDlg::OnBrowse() {
  const std::string start = !m_inputPath.empty() ? m_inputPath
                            : m_folder.empty()   ? std::string()
                                                 : m_folder + "/";
  CFileDialog dlgFile(true, nullptr, start.c_str(), OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT,
                      kPointFileFilter, this);
  if (dlgFile.DoModal() != IDOK) return;
  ChooseInputs(dlgFile.GetPathNames());
}

// Files dropped are taken as Browse takes them; not while a conversion runs.
void CTanjovaDlg::OnDropFiles(const std::vector<std::string>& paths) {
  if (paths.empty() || m_run) return;
  ChooseInputs(paths);
}

void CTanjovaDlg::ChooseInputs(std::vector<std::string> paths) {
  if (paths.empty()) return;
  m_inputPaths = std::move(paths);
  m_inputPath = m_inputPaths.front();
  m_outputFile.clear();  // chosen for the file before
  m_mapPane.FollowPoints();  // new files: the map goes to their points
  m_fileInput.SetPathText(FirstOfPaths(m_inputPath, m_inputPaths.size()));
  m_folder = FolderOf(m_inputPath);
  if (CWinApp* app = AfxGetApp()) SaveProfileFolder(*app, m_folder);
  ShowResult(std::string());
  PreviewFile();
  ShowOutputPath();
  m_fileChosen = true;
  m_convert.EnableWindow(true);
}

std::string CTanjovaDlg::OutputPathFor(const std::string& inputPath) const {
  if (!m_outputFile.empty() && m_inputPaths.size() == 1) return m_outputFile;
  JobSettings settings = SettingsShown();
  settings.inputPath = inputPath;
  settings.outputDir = m_outputDir;
  return OutputPathOf(settings);
}

void CTanjovaDlg::ShowOutputPath() {
  m_outputPath.SetPathText(m_inputPath.empty()
                               ? std::string()
                               : FirstOfPaths(OutputPathFor(m_inputPath), m_inputPaths.size()));
}

// "Output file...": where the output goes, beside the input unless chosen elsewhere (a
// folder the input's cannot be written in). With several inputs the outputs go, under
// their own names, to the folder of the file chosen.
void CTanjovaDlg::OnOutputFile() {
  const std::string proposed = OutputPathFor(m_inputPath);
  CFileDialog dlgFile(false, nullptr, proposed.c_str(), OFN_OVERWRITEPROMPT, kPointFileFilter,
                      this);
  if (dlgFile.DoModal() != IDOK) return;
  const std::string chosen = dlgFile.GetPathName();
  m_outputDir = FolderOf(chosen);
  m_outputFile = m_inputPaths.size() == 1 ? chosen : std::string();
  ShowOutputPath();
}

void CTanjovaDlg::OnRefresh() { PreviewFile(); }

// A file that cannot be read leaves the list empty, and Result says why in the words
// a Convert would use.
void CTanjovaDlg::PreviewFile() {
  const JobSettings settings = SettingsShown();
  PreviewPlaces places(!SourceIsGrid(settings));
  std::string failure;
  m_previewFailed = false;
  if (settings.inputPath.empty()) {
    ShowRows(nullptr, {}, false);
    return;
  }
  if (!PreviewRecords(settings, places, failure, kPreviewRows)) {
    ShowRows(nullptr, {}, false);
    m_previewFailed = true;
    ShowResult(failure, ResultTone::kError);
    return;
  }
  ShowRows(
      std::make_unique<RecordFileRows>(settings.inputPath, std::string(), FieldsOf(settings),
                                       IsUtf8File(settings.inputPath), std::move(places.index)),
      std::move(places.points), false);
}

void CTanjovaDlg::ShowRows(std::unique_ptr<RecordFileRows> rows, MapPoints points, bool converted) {
  m_records.SetItemSource(rows.get());
  m_rows = std::move(rows);
  m_points = std::move(points);
  m_showingConverted = converted;
  m_mapPane.PointsChanged(m_points);
  m_map.Invalidate();
  ShowMapReadout();
  ShowHeadings(converted);
  m_nextSuspect.EnableWindow(m_rows && m_rows->AnySuspect());
}

// The headings name grid or latitude/longitude values as the input (From) and the
// output (To) hold them; the converted columns show only after a conversion.
void CTanjovaDlg::ShowHeadings(bool converted) {
  const JobSettings settings = SettingsShown();
  const bool sourceLatLong = !SourceIsGrid(settings);
  const bool targetLatLong = !TargetIsGrid(settings);
  for (int column = 0; column < kRecordListColumns; ++column) {
    const RecordColumn& shown = kRecordColumns[column];
    const bool latLong = IsConvertedColumn(column) ? targetLatLong : sourceLatLong;
    m_records.SetColumnHeading(column, latLong ? shown.latLongHeading : shown.gridHeading);
    if (IsConvertedColumn(column)) m_records.SetColumnWidth(column, converted ? shown.width : 0);
  }
}

// Each number box must hold a whole number in its range: the first that does not is
// named in the result line and takes the focus, and nothing is converted, so that an
// earlier output is never replaced by one made from a setting nobody meant.
int CTanjovaDlg::BadNumberBox() {
  for (const NumberBox& box : kNumberBoxes) {
    CWnd* edit = GetDlgItem(box.id);
    if (!edit) continue;
    const std::optional<std::int32_t> value = ReadWholeNumber(Trimmed(edit->GetWindowText()));
    if (!value || *value < box.lowest || *value > box.highest) return box.id;
  }
  return 0;
}

bool CTanjovaDlg::CheckNumberBoxes() {
  const int bad = BadNumberBox();
  for (const NumberBox& box : kNumberBoxes) {
    if (box.id != bad) continue;
    CWnd* edit = GetDlgItem(box.id);
    const std::string text = edit->GetWindowText();
    ShowResult(FormatText("%s \"%s\" is not a setting: it takes a whole number from %d to %d. "
                          "Nothing was converted",
                          {box.name, text, box.lowest, box.highest}),
               ResultTone::kError);
    edit->SetFocus();
    return false;
  }
  return true;
}

void CTanjovaDlg::OnConvert() {
  if (m_run || !m_fileChosen) return;
  if (!CheckNumberBoxes()) return;
  const JobSettings settings = SettingsShown();
  if (IsMapFormat(settings.outputFormat) &&
      (settings.target != SystemId::kWgs84 || settings.targetEpsg.code != 0)) {
    ShowResult(std::string(kOutputFormatNames[static_cast<int>(settings.outputFormat)]) +
                   " holds WGS84 longitude and latitude; convert To WGS84",
               ResultTone::kError);
    return;
  }
  m_batch = BatchRun();
  m_batch.inputs = m_inputPaths.empty() ? std::vector<std::string>{m_inputPath} : m_inputPaths;
  EnableSettings(false);
  ConvertNextFile();
  SaveProfile();  // while the conversion runs: writing the file may wait on the disk
}

void CTanjovaDlg::ConvertNextFile() {
  const std::string& input = m_batch.inputs[m_batch.next++];
  m_run = std::make_unique<ConversionRun>(
      [this](bool ended) { NotifyFromRun(ended); });
  m_progress.SetPos(0);
  ShowResult(m_batch.inputs.size() == 1 ? std::string("Converting...")
                                        : FormatText("Converting file %d of %d...",
                                                     {static_cast<int>(m_batch.next),
                                                      static_cast<int>(m_batch.inputs.size())}));
  JobSettings settings = SettingsShown();
  settings.inputPath = input;
  settings.outputDir = m_outputDir;
  m_run->Start(std::move(settings), m_batch.inputs.size() == 1 ? m_outputFile : std::string());
}

void CTanjovaDlg::NotifyFromRun(bool ended) {
  PostMessage(ended ? WM_CONVERSION_ENDED : WM_CONVERSION_PROGRESS);
}

void CTanjovaDlg::OnStop() {
  if (m_run) m_run->Cancel();
}

LRESULT CTanjovaDlg::OnConversionProgress(WPARAM, LPARAM) {
  if (!m_run) return 0;
  m_progress.SetPos(static_cast<int>(m_run->InputShare() * kProgressSteps));
  const std::string file =
      m_batch.inputs.size() <= 1
          ? std::string()
          : FormatText(" file %d of %d,", {static_cast<int>(m_batch.next),
                                          static_cast<int>(m_batch.inputs.size())});
  ShowResult("Converting..." + file + " " + GroupedCount(m_run->RecordsDone()) + " records");
  return 0;
}

LRESULT CTanjovaDlg::OnConversionEnded(WPARAM, LPARAM) {
  if (!m_run) return 0;
  m_run->Finish();
  const std::unique_ptr<ConversionRun> run = std::move(m_run);
  const ConversionRun::Outcome& outcome = run->outcome();
  if (m_batch.inputs.size() > 1) {
    // One of several: the list shows the last file converted, Result the whole batch.
    const std::string& input = run->settings().inputPath;
    m_batch.records += outcome.records;
    m_batch.seconds += outcome.seconds;
    if (outcome.converted) {
      m_batch.outputs.push_back(outcome.outputPath);
      for (const std::string& warning : outcome.warnings) {
        m_batch.problems.push_back(input + ": " + warning);
        m_batch.warned = true;
      }
      const JobSettings& settings = run->settings();
      ShowRows(std::make_unique<RecordFileRows>(settings.inputPath, outcome.outputPath,
                                                FieldsOf(settings), IsUtf8File(settings.inputPath),
                                                run->TakeIndex()),
               run->TakePoints(), true);
    } else if (outcome.cancelled) {
      m_batch.cancelled = true;
    } else {
      m_batch.problems.push_back(input + ": " + outcome.failure);
      m_batch.failed = true;
    }
    if (!m_batch.cancelled && m_batch.next < m_batch.inputs.size()) {
      ConvertNextFile();
      return 0;
    }
    EnableSettings(true);
    m_progress.SetPos(m_batch.cancelled ? 0 : kProgressSteps);
    ShowBatchResult();
    m_convert.SetFocus();
    return 0;
  }
  EnableSettings(true);
  m_convert.SetFocus();  // for the next Convert, from the keyboard too
  if (outcome.converted) {
    m_progress.SetPos(kProgressSteps);
    const JobSettings& settings = run->settings();
    ShowRows(
        // A layer file's records are not lines: the list shows the input's.
        std::make_unique<RecordFileRows>(settings.inputPath,
                                         IsLayerFormat(settings.outputFormat) ? std::string()
                                                                              : outcome.outputPath,
                                         FieldsOf(settings),
                                         IsUtf8File(settings.inputPath), run->TakeIndex()),
        run->TakePoints(), true);
    ShowResult(ConvertedText(outcome),
               outcome.warnings.empty() ? ResultTone::kNormal : ResultTone::kWarning);
  } else {
    // The preview rows stay.
    m_progress.SetPos(0);
    ShowResult(outcome.failure, outcome.cancelled ? ResultTone::kNormal : ResultTone::kError);
  }
  return 0;
}

// "3 of 3 files converted, 12,345 records in 1.2 s: OUT1, OUT2, OUT3", then each
// file's failure or warnings, named by the file.
void CTanjovaDlg::ShowBatchResult() {
  std::string text = FormatText("%d of %d files converted, ",
                                {static_cast<int>(m_batch.outputs.size()),
                                 static_cast<int>(m_batch.inputs.size())});
  text += GroupedCount(m_batch.records);
  text += m_batch.records == 1 ? " record in " : " records in ";
  AppendFixed(text, m_batch.seconds, 1);
  text += " s";
  for (std::size_t i = 0; i < m_batch.outputs.size(); ++i) {
    text += (i == 0 ? ": " : ", ") + m_batch.outputs[i];
  }
  if (m_batch.cancelled) text += ". " + std::string(kCancelledMessage);
  for (const std::string& problem : m_batch.problems) text += ".\n" + problem;
  ShowResult(text, m_batch.failed   ? ResultTone::kError
                   : m_batch.warned ? ResultTone::kWarning
                                    : ResultTone::kNormal);
}

// The list's next row the job warned of, after the current one (from the top after the
// last); the list scrolls to it and makes it the current row.
void CTanjovaDlg::OnNextSuspect() {
  if (!m_rows) return;
  const int count = m_rows->ItemCount();
  const int current = m_records.GetNextItem(-1, LVNI_FOCUSED);
  for (int step = 1; step <= count; ++step) {
    const int row = (current + step) % count;
    if (row < 0 || !m_rows->Suspect(static_cast<std::size_t>(row))) continue;
    m_records.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_records.EnsureVisible(row, false);
    return;
  }
}

// The steps of the pair shown, as the command line's --explain prints them.
void CTanjovaDlg::OnExplain() {
  const JobSettings settings = SettingsShown();
  const std::optional<Route> route =
      Route::Find(settings.source, settings.target, settings.zone, settings.datumYear);
  if (!route) {
    ShowResult(UnknownZoneMessage(settings.zone), ResultTone::kError);
    return;
  }
  std::string text;
  for (const std::string& line : ExplainPair(settings, *route, EpsgEndsOf(settings))) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  ShowResult(text);
}

void CTanjovaDlg::OnPointChanged() { ConvertPoint(); }

// The point box: its X, Y and Z converted at once, as the same line of a file would be;
// what the job would warn of follows the values in the warning colour, a point that
// cannot be converted says why in the error colour.
void CTanjovaDlg::ConvertPoint() {
  const std::string x(Trimmed(m_pointX.GetWindowText()));
  const std::string y(Trimmed(m_pointY.GetWindowText()));
  const std::string z(Trimmed(m_pointZ.GetWindowText()));
  m_pointValues.clear();
  if (x.empty() && y.empty()) {
    m_pointResult.SetWindowText(std::string());
    m_pointResult.ResetTextColor();
    m_copyPoint.EnableWindow(false);
    return;
  }
  const SinglePoint point = ConvertSinglePoint(SettingsShown(), x, y, z);
  if (!point.converted) {
    m_pointResult.SetWindowText(point.failure);
    m_pointResult.SetTextColor(kErrorColor);
    m_copyPoint.EnableWindow(false);
    return;
  }
  m_pointValues = point.values;
  std::string text = point.values;
  for (const std::string& warning : point.warnings) text += "  " + warning;
  m_pointResult.SetWindowText(text);
  if (point.warnings.empty()) {
    m_pointResult.ResetTextColor();
  } else {
    m_pointResult.SetTextColor(kWarningColor);
  }
  m_copyPoint.EnableWindow(true);
}

void CTanjovaDlg::OnCopyPoint() {
  if (!m_pointValues.empty()) SetClipboardText(m_pointValues);
}

void CTanjovaDlg::SaveProfile() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  const CWinApp::ProfileWrites together(*app);
  if (BadNumberBox() == 0) SaveProfileSettings(*app, SettingsShown());
  RECT place{};
  GetWindowRect(&place);
  SaveProfileWindowSize(*app, {place.right - place.left, place.bottom - place.top});
}

void CTanjovaDlg::ListEpsgSystems() {
  if (!m_epsgSystems.empty()) return;
  const EpsgDatabase database("Listing the EPSG systems");
  for (int code : kMalaysianEpsgCodes) {
    const EpsgLookup lookup = database.LookUp(code);
    if (!lookup.system) continue;  // not in this PROJ's database
    m_epsgSystems.push_back({code, lookup.system->name, lookup.system->node, lookup.system->grid});
  }
}

JobSettings CTanjovaDlg::ProfileSettings() {
  ListEpsgSystems();
  JobSettings settings = AfxGetApp() ? LoadProfileSettings(*AfxGetApp()) : JobSettings();
  // An EPSG system kept is looked up as the EPSG code box looks one up; one that cannot
  // be used any more gives way to the default.
  const EpsgDatabase database("An EPSG system kept");
  for (auto [system, epsg, fallback] :
       {std::tuple{&settings.source, &settings.sourceEpsg, JobSettings().source},
        std::tuple{&settings.target, &settings.targetEpsg, JobSettings().target}}) {
    if (epsg->code == 0) continue;
    const EpsgLookup lookup = database.LookUp(epsg->code);
    if (!lookup.system) {
      *epsg = {};
      *system = fallback;
      continue;
    }
    *system = lookup.system->node;
    epsg->grid = lookup.system->grid;
    const bool listed = std::any_of(m_epsgSystems.begin(), m_epsgSystems.end(),
                                    [&](const EpsgEntry& entry) { return entry.code == epsg->code; });
    if (!listed) {
      m_epsgSystems.push_back({epsg->code, lookup.system->name, lookup.system->node,
                               lookup.system->grid});
    }
  }
  return settings;
}

void CTanjovaDlg::EnableSettings(bool enable) {
  for (int id : kSettingControls) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
  }
  m_convert.EnableWindow(enable && m_fileChosen);
  m_stop.EnableWindow(!enable);
  if (enable) EnableZoneAndDatum();
}

// The text may name a file, so it is shown in the file-name encoding.
void CTanjovaDlg::ShowResult(const std::string& text, ResultTone tone) {
  m_result.SetPathText(text);
  switch (tone) {
    case ResultTone::kNormal:
      m_result.ResetTextColor();
      break;
    case ResultTone::kWarning:
      m_result.SetTextColor(kWarningColor);
      break;
    case ResultTone::kError:
      m_result.SetTextColor(kErrorColor);
      break;
  }
}

// Ticked, the map takes the right part of the list's place, with its readout beneath
// both; the two share the dialog's extra width.
void CTanjovaDlg::OnShowMap() {
  const bool map = m_showMap.GetCheck() == BST_CHECKED;
  const DialogControl& list = tanjova_templates::kRecordList;
  const int listWidth = map ? list.cx * kListShareWithMap / 100 : list.cx;
  const int height = map ? list.cy - kMapReadoutHeight : list.cy;
  MoveDialogItem(IDC_RECORDS, list.x, list.y, listWidth, height,
                 {0, 0, map ? kListShareWithMap : 100, 100});
  MoveDialogItem(IDC_MAP, list.x + listWidth + kMapGap, list.y, list.cx - listWidth - kMapGap,
                 height, {kListShareWithMap, 0, 100 - kListShareWithMap, 100});
  MoveDialogItem(IDC_MAP_READOUT, list.x, list.y + height + 1, list.cx, kMapReadoutHeight - 1,
                 {0, 100, 100, 0});
  m_map.ShowWindow(map ? SW_SHOW : SW_HIDE);
  m_mapReadout.ShowWindow(map ? SW_SHOW : SW_HIDE);
  ShowMapReadout();
}

// The map: the peninsula's outline, the chosen zone's area of use as a box, and the
// points, zoomed to the points (or to the peninsula without any) until the user zooms.
void CTanjovaDlg::OnDrawItem(int id, CDC& dc) {
  if (id != IDC_MAP) return;
  MapScene scene{m_points, {}, m_negeri.GetCurSel()};
  // (Without suspect records the map spares itself a pass over the points.)
  if (m_rows && m_rows->AnySuspect()) {
    scene.suspect = [this](std::size_t record) { return m_rows->Suspect(record); };
  }
  m_mapPane.Paint(dc, scene);
}

void CTanjovaDlg::OnItemMouse(int id, const MouseMessage& mouse) {
  if (id != IDC_MAP) return;
  RECT canvas;
  m_map.GetClientRect(&canvas);
  const MapPane::MouseOutcome outcome =
      m_mapPane.OnMouse(mouse, m_points, canvas.right, canvas.bottom);
  if (outcome.redraw) m_map.Invalidate();
  if (outcome.readoutChanged) ShowMapReadout();
}

void CTanjovaDlg::ShowMapReadout() {
  if (!m_mapReadout.IsAttached()) return;
  std::string text;
  if (const std::optional<MapPosition> pointer = m_mapPane.pointer()) {
    const JobSettings settings = SettingsShown();
    std::string failure;
    if (!m_readout || !m_readout->ReadsOutFor(settings)) {
      m_readout = MapReadout::For(settings, failure);
    }
    if (m_readout) {
      text = MapReadout::Text(m_readout->At(pointer->lonDeg, pointer->latDeg));
    } else {
      text = failure;
    }
  } else {
    text = kMapHint;
  }
  // The point chosen: its cells as the list shows them.
  const std::optional<std::size_t> chosen = m_mapPane.chosen();
  if (chosen && m_rows && *chosen < static_cast<std::size_t>(m_rows->ItemCount())) {
    const int row = static_cast<int>(*chosen);
    const bool converted = m_showingConverted;
    const JobSettings settings = SettingsShown();
    const bool sourceLatLong = !SourceIsGrid(settings);
    const bool targetLatLong = !TargetIsGrid(settings);
    text += "\n";
    const TextEncoding encoding = m_rows->TextIsUtf8() ? TextEncoding::kUtf8 : TextEncoding::kLatin1;
    AppendAsUtf8(text, m_rows->ItemText(row, kIdListColumn), encoding);
    text += ":";
    for (const int column : {kXListColumn, kYListColumn, kZListColumn, kConvertedXListColumn,
                             kConvertedYListColumn}) {
      if (IsConvertedColumn(column) && !converted) continue;
      const RecordColumn& shown = kRecordColumns[column];
      const bool latLong = IsConvertedColumn(column) ? targetLatLong : sourceLatLong;
      text += std::string("  ") + (latLong ? shown.latLongHeading : shown.gridHeading) + " ";
      AppendAsUtf8(text, m_rows->ItemText(row, column), encoding);
    }
  }
  m_mapReadout.SetUtf8Text(text);
}

}  // namespace tanjova
