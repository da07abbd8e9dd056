#include "app/tanjova_dlg.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/about_dlg.h"
#include "app/dialog_templates.h"
#include "app/peninsula_outline.h"
#include "app/resource.h"
#include "job/convert_job.h"
#include "job/job_settings.h"
#include "routes/catalogue.h"
#include "routes/zone_areas.h"
#include "routes/zones.h"
#include "text/fixed_text.h"
#include "text/integer_text.h"
#include "text/text_encoding.h"

namespace tanjova {

namespace {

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
constexpr char kPointFileFilter[] = "Point files|*.csv;*.txt|All files|*.*||";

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
};

// 12345 -> "12,345".
std::string GroupedCount(std::int64_t count) {
  const std::string digits = std::to_string(count < 0 ? -count : count);
  std::string text = count < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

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

// The map's colours.
constexpr COLORREF kSeaColor = RGB(214, 229, 238);
constexpr COLORREF kLandColor = RGB(240, 235, 220);
constexpr COLORREF kCoastColor = RGB(110, 110, 100);
constexpr COLORREF kZoneColor = RGB(200, 40, 40);
constexpr COLORREF kPointColor = RGB(20, 70, 200);
constexpr int kPointPixels = 3;
// With the map shown, the list keeps this share of its width; the map sits beside it
// after a gap, in dialog units.
constexpr int kListShareWithMap = 55;
constexpr int kMapGap = 4;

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
      ON_BN_CLICKED(IDC_USE_HEIGHT, &CTanjovaDlg::OnSettingChanged),
      ON_BN_CLICKED(IDC_DMS, &CTanjovaDlg::OnSettingChanged),
      ON_BN_CLICKED(IDC_COLUMN_NAMES, &CTanjovaDlg::OnSettingChanged),
      ON_BN_CLICKED(IDC_DROP_COMMENTS, &CTanjovaDlg::OnSettingChanged),
      ON_BN_CLICKED(IDC_WRITE_PRJ, &CTanjovaDlg::OnSettingChanged),
      ON_BN_CLICKED(IDC_SHOW_MAP, &CTanjovaDlg::OnShowMap),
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
  DDX_Control(pDX, IDC_SHOW_MAP, m_showMap);
  DDX_Control(pDX, IDC_COLUMN_NAMES, m_columnNames);
  DDX_Control(pDX, IDC_DROP_COMMENTS, m_dropComments);
  DDX_Control(pDX, IDC_WRITE_PRJ, m_writePrj);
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

  // Extra width and height go to the list; the result line stays beneath it.
  AddDynamicLayoutItem(IDC_RECORDS, {0, 0, 100, 100});
  AddDynamicLayoutItem(IDC_MAP, {0, 0, 100, 100});
  m_map.ShowWindow(SW_HIDE);
  AddDynamicLayoutItem(IDC_RESULT_LABEL, {0, 100, 0, 0});
  AddDynamicLayoutItem(IDC_RESULT, {0, 100, 100, 0});
  AddDynamicLayoutItem(IDC_PROGRESS, {100, 100, 0, 0});
  AddDynamicLayoutItem(IDC_STOP, {100, 100, 0, 0});

  m_records.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE);
  for (int column = 0; column < kRecordListColumns; ++column) {
    m_records.InsertColumn(column, kRecordColumns[column].gridHeading, LVCFMT_LEFT,
                           kRecordColumns[column].width);
  }
  m_progress.SetRange32(0, kProgressSteps);

  // Convert waits for a file chosen through Browse; Cancel for a conversion.
  m_convert.EnableWindow(false);
  m_stop.EnableWindow(false);

  FillControls(JobSettings());
  ShowHeadings(false);
  return true;  // the focus goes to the first control, From
}

void CTanjovaDlg::OnSysCommand(unsigned nID, long lParam) {
  if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
    return;
  }
  if ((nID & 0xFFF0) == SC_CLOSE && m_run) {
    // Closing during a conversion stops it first: no output file is left.
    m_run->Cancel();
    m_run.reset();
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
  for (std::string_view system : kSystemNames) m_from.AddString(std::string(system));
  m_from.SetCurSel(static_cast<int>(settings.source));
  for (std::string_view system : kSystemNames) m_to.AddString(std::string(system));
  m_to.SetCurSel(static_cast<int>(settings.target));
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
}

JobSettings CTanjovaDlg::SettingsShown() const {
  JobSettings settings;
  settings.inputPath = m_inputPath;
  settings.source = SourceShown();
  settings.target = TargetShown();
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
  return settings;
}

SystemId CTanjovaDlg::SourceShown() const { return static_cast<SystemId>(m_from.GetCurSel()); }
SystemId CTanjovaDlg::TargetShown() const { return static_cast<SystemId>(m_to.GetCurSel()); }

void CTanjovaDlg::OnSelChangeFrom() { OnSettingChanged(); }

void CTanjovaDlg::OnSelChangeTo() { OnSettingChanged(); }

void CTanjovaDlg::OnSelChangeNegeri() {
  m_map.Invalidate();  // the zone's box
  OnSettingChanged();
}

void CTanjovaDlg::OnSelChangeDatum() { OnSettingChanged(); }

// A result describes the settings it was made with: any change clears it.
void CTanjovaDlg::OnSettingChanged() { ShowResult(std::string()); }

void CTanjovaDlg::OnBrowse() {
  CFileDialog dlgFile(true, nullptr, m_inputPath.c_str(), OFN_HIDEREADONLY, kPointFileFilter, this);
  if (dlgFile.DoModal() != IDOK) return;
  ChooseInput(dlgFile.GetPathName());
}

// The first file dropped is taken as Browse takes it; not while a conversion runs.
void CTanjovaDlg::OnDropFiles(const std::vector<std::string>& paths) {
  if (paths.empty() || m_run) return;
  ChooseInput(paths.front());
}

void CTanjovaDlg::ChooseInput(const std::string& path) {
  m_inputPath = path;
  m_fileInput.SetPathText(m_inputPath);
  ShowResult(std::string());
  PreviewFile();
  m_fileChosen = true;
  m_convert.EnableWindow(true);
}

void CTanjovaDlg::OnRefresh() { PreviewFile(); }

// A file that cannot be read leaves the list empty; Convert reports why.
void CTanjovaDlg::PreviewFile() {
  const JobSettings settings = SettingsShown();
  PreviewPlaces places(!IsGrid(settings.source));
  std::string failure;
  if (!PreviewRecords(settings, places, failure, kPreviewRows)) {
    ShowRows(nullptr, {}, false);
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
  m_map.Invalidate();
  ShowHeadings(converted);
}

// The headings name grid or latitude/longitude values as the input (From) and the
// output (To) hold them; the converted columns show only after a conversion.
void CTanjovaDlg::ShowHeadings(bool converted) {
  const bool sourceLatLong = !IsGrid(SourceShown());
  const bool targetLatLong = !IsGrid(TargetShown());
  for (int column = 0; column < kRecordListColumns; ++column) {
    const RecordColumn& shown = kRecordColumns[column];
    const bool latLong = IsConvertedColumn(column) ? targetLatLong : sourceLatLong;
    m_records.SetColumnHeading(column, latLong ? shown.latLongHeading : shown.gridHeading);
    if (IsConvertedColumn(column)) m_records.SetColumnWidth(column, converted ? shown.width : 0);
  }
}

void CTanjovaDlg::OnConvert() {
  if (m_run || !m_fileChosen) return;
  m_run = std::make_unique<ConversionRun>(
      [this](bool ended) { PostMessage(ended ? WM_CONVERSION_ENDED : WM_CONVERSION_PROGRESS); });
  EnableSettings(false);
  m_progress.SetPos(0);
  ShowResult("Converting...");
  m_run->Start(SettingsShown());
}

void CTanjovaDlg::OnStop() {
  if (m_run) m_run->Cancel();
}

LRESULT CTanjovaDlg::OnConversionProgress(WPARAM, LPARAM) {
  if (!m_run) return 0;
  m_progress.SetPos(static_cast<int>(m_run->InputShare() * kProgressSteps));
  ShowResult("Converting... " + GroupedCount(m_run->RecordsDone()) + " records");
  return 0;
}

LRESULT CTanjovaDlg::OnConversionEnded(WPARAM, LPARAM) {
  if (!m_run) return 0;
  m_run->Finish();
  const std::unique_ptr<ConversionRun> run = std::move(m_run);
  const ConversionRun::Outcome& outcome = run->outcome();
  EnableSettings(true);
  if (outcome.converted) {
    m_progress.SetPos(kProgressSteps);
    const JobSettings& settings = run->settings();
    ShowRows(
        std::make_unique<RecordFileRows>(settings.inputPath, outcome.outputPath, FieldsOf(settings),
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

void CTanjovaDlg::EnableSettings(bool enable) {
  for (int id : kSettingControls) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
  }
  m_convert.EnableWindow(enable && m_fileChosen);
  m_stop.EnableWindow(!enable);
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

// Ticked, the map takes the right part of the list's place; the two share the
// dialog's extra width.
void CTanjovaDlg::OnShowMap() {
  const bool map = m_showMap.GetCheck() == BST_CHECKED;
  const DialogControl& list = tanjova_templates::kRecordList;
  const int listWidth = map ? list.cx * kListShareWithMap / 100 : list.cx;
  MoveDialogItem(IDC_RECORDS, list.x, list.y, listWidth, list.cy,
                 {0, 0, map ? kListShareWithMap : 100, 100});
  MoveDialogItem(IDC_MAP, list.x + listWidth + kMapGap, list.y, list.cx - listWidth - kMapGap,
                 list.cy, {kListShareWithMap, 0, 100 - kListShareWithMap, 100});
  m_map.ShowWindow(map ? SW_SHOW : SW_HIDE);
}

// The map: the peninsula's outline, the chosen zone's area of use as a box, and the
// points, zoomed to the points (or to the peninsula without any).
void CTanjovaDlg::OnDrawItem(int id, CDC& dc) {
  if (id != IDC_MAP) return;
  const RECT canvas = dc.GetClipBox();
  const int width = canvas.right, height = canvas.bottom;
  dc.FillSolidRect(canvas, kSeaColor);
  const MapProjection projection(MapArea(m_points), width, height);
  std::vector<POINT> pixels;
  for (std::span<const OutlinePoint> ring : kPeninsulaOutline) {
    pixels.clear();
    for (const OutlinePoint& point : ring) {
      pixels.push_back(projection.ToPixel(point.lonDeg, point.latDeg));
    }
    dc.Polygon(pixels, kCoastColor, kLandColor);
  }
  const int zone = m_negeri.GetCurSel();
  if (zone >= 0 && zone < kZoneCount) {
    const AreaOfUse& area = kZoneAreas[static_cast<std::size_t>(zone)];
    const POINT northWest = projection.ToPixel(area.westDeg, area.northDeg);
    const POINT southEast = projection.ToPixel(area.eastDeg, area.southDeg);
    dc.FrameRect({northWest.x, northWest.y, southEast.x + 1, southEast.y + 1}, kZoneColor, 2);
    dc.TextOut(northWest.x + 4, northWest.y + 3, std::string(kZoneNames[zone]), kZoneColor);
  }
  dc.Dots(ThinnedPixels(m_points, projection, width, height), kPointColor, kPointPixels);
  // The points the job's report counts, over the others in the warning colour.
  if (m_rows) {
    const auto suspect = [this](std::size_t record) { return m_rows->Suspect(record); };
    dc.Dots(ThinnedPixels(m_points, projection, width, height, suspect), kWarningColor,
            kPointPixels + 1);
  }
  dc.FrameRect(canvas, kCoastColor);
}

}  // namespace tanjova
