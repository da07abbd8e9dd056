#pragma once
// The main window: the job's choices (projections, zone, datum year, input file,
// columns, output options), the list of previewed or converted records and the
// result of the last conversion. The controls show the job's settings; Convert builds a
// JobSettings value from them and gives its run (ConversionRun, on a thread of its own)
// a copy, while the window shows its progress and offers Cancel; the list reads its rows
// from the files.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/conversion_run.h"
#include "app/map_pane.h"
#include "app/map_readout.h"
#include "app/map_view.h"
#include "app/record_file_rows.h"
#include "framework/framework.h"
#include "job/job_settings.h"

namespace tanjova {

class CTanjovaDlg : public CDialogEx {
 public:
  explicit CTanjovaDlg(CWnd* pParent = nullptr);
  ~CTanjovaDlg() override;

  // Files to take as the input when the window opens (the program's arguments): they
  // are chosen, and the first previewed, as files dropped on the window are.
  void OpenOnStart(std::vector<std::string> paths) { m_startFiles = std::move(paths); }

  // Whether a conversion is running.
  bool IsConverting() const { return m_run != nullptr; }

 protected:
  std::span<const MessageMapEntry> GetMessageMap() const override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool PreTranslateMessage(MSG* pMsg) override;
  bool OnInitDialog() override;
  void OnSysCommand(unsigned nID, long lParam) override;
  void OnDropFiles(const std::vector<std::string>& paths) override;
  void OnDrawItem(int id, CDC& dc) override;
  void OnItemMouse(int id, const MouseMessage& mouse) override;

  // Command handlers.
  void OnBrowse();
  void OnRefresh();
  void OnConvert();
  void OnStop();
  void OnSelChangeFrom();
  void OnSelChangeTo();
  void OnSelChangeNegeri();
  void OnSelChangeDatum();
  void OnSettingChanged();
  void OnSelChangeOutputFormat();
  void OnShowMap();
  // Called on the conversion's thread when its progress has moved (`ended` false) or it
  // has ended: posts the message that the window answers on its own thread. Virtual so
  // that a test's window can hold the run at a known point.
  virtual void NotifyFromRun(bool ended);
  void OnOutputFile();
  void OnNextSuspect();
  void OnExplain();
  void OnPointChanged();
  void OnCopyPoint();
  // Messages from the conversion's thread.
  LRESULT OnConversionProgress(WPARAM, LPARAM);
  LRESULT OnConversionEnded(WPARAM, LPARAM);

  // The settings to the controls: list contents, selections, numbers, the check boxes.
  void FillControls(const JobSettings& settings);
  // The settings the controls show, for the input file chosen.
  JobSettings SettingsShown() const;
  // A From or To list's choice: one of the seven, or an EPSG system of the list (the
  // node it joins and its EPSG choice).
  void ShownEnd(const CComboBox& list, SystemId& system, EpsgChoice& epsg) const;
  // A list's entry for a system (and EPSG choice).
  int EntryOf(SystemId system, const EpsgChoice& epsg) const;
  // Negeri and Datum on where the pair shown uses them, else off.
  void EnableZoneAndDatum();
  // From and To: the seven, the EPSG systems, then the entry that asks for a code;
  // m_fromEntry and m_toEntry selected.
  void FillSystemLists();
  int AskEntry() const;
  // Asks for an EPSG code: the list entry of its system (added to both lists where it
  // is new), or nullopt for Cancel or a code that cannot be used (`failure` says why).
  std::optional<int> AskForEpsgCode(std::string& failure);
  // A choice in From or To; `shownEntry` is the list's choice before it.
  void OnSystemChosen(CComboBox& list, int& shownEntry);
  // Takes `paths` as the input files (Convert converts them one after another) and
  // previews the first.
  void ChooseInputs(std::vector<std::string> paths);
  // Where Convert writes the output of one input: the output file chosen for it, or
  // the name derived from it (beside it, or in the folder of the output chosen last).
  std::string OutputPathFor(const std::string& inputPath) const;
  // The Output box: where the first input's output goes.
  void ShowOutputPath();
  // Starts the conversion of the next file of the batch.
  void ConvertNextFile();
  // The Result of a batch of several files: one summary.
  void ShowBatchResult();
  // The point typed in, converted with the settings shown.
  void ConvertPoint();
  // The settings and the window's size to the user's profile, for the next run (number
  // boxes that hold no setting keep what was kept before).
  void SaveProfile();
  // The EPSG systems of Malaysia, looked up once for the From and To lists.
  void ListEpsgSystems();
  // The settings kept in the profile, with their EPSG systems looked up.
  JobSettings ProfileSettings();
  // Lists the first records of the input file with the options now shown.
  void PreviewFile();
  // Shows `rows` in the list (nullptr: none) and `points` on the map, with headings
  // for the projections now chosen.
  void ShowRows(std::unique_ptr<RecordFileRows> rows, MapPoints points, bool converted);
  void ShowHeadings(bool converted);
  // Whether every number box holds a number its setting takes; else says which does
  // not and focuses it.
  bool CheckNumberBoxes();
  // The ID of the first number box that holds no number its setting takes; 0 for none.
  int BadNumberBox();
  // Every control that changes the job, and Convert, on or off; Cancel the other way.
  void EnableSettings(bool enable);
  // The result line: in the normal colour, in the warning colour when the job found
  // suspect records, or a failure in the error colour.
  enum class ResultTone { kNormal, kWarning, kError };
  void ShowResult(const std::string& text, ResultTone tone = ResultTone::kNormal);
  // Beneath the map: the pointer's position and the target's values there, and the
  // values of the point chosen on the map.
  void ShowMapReadout();

  HICON m_hIcon;

  CComboBox m_from;
  CComboBox m_to;
  CComboBox m_negeri;
  CComboBox m_datum;
  CEdit m_fileInput;
  CEdit m_header;
  CEdit m_idColumn;
  CEdit m_xColumn;
  CEdit m_yColumn;
  CEdit m_zColumn;
  CEdit m_result;
  CEdit m_secDecimals;
  CEdit m_xyDecimals;
  CButton m_useHeight;
  CButton m_browse;
  CButton m_refresh;
  CButton m_convert;
  CButton m_stop;
  CButton m_dms;
  CListCtrl m_records;
  CProgressCtrl m_progress;
  CButton m_showMap;
  CButton m_columnNames;   // --write-header
  CButton m_dropComments;  // --comments drop
  CButton m_writePrj;      // --prj
  CComboBox m_outputFormat;  // --format
  CWnd m_map;
  CEdit m_outputPath;
  CButton m_outputFileButton;
  CButton m_nextSuspect;
  CButton m_explain;
  CEdit m_pointX;
  CEdit m_pointY;
  CEdit m_pointZ;
  CEdit m_pointResult;
  CButton m_copyPoint;
  CWnd m_mapReadout;
  MapPane m_mapPane;  // the map's view and the point chosen on it
  // The positions the map shows, in record order.
  const MapPoints& MapPointsShown() const { return m_points; }

 private:
  std::string m_inputPath;                 // the input file chosen (the first of several)
  std::vector<std::string> m_inputPaths;   // every input file chosen
  std::string m_outputFile;  // the output file chosen for the one input, or empty
  std::string m_outputDir;   // the folder of the output file chosen last, or empty: beside
  std::string m_folder;      // where the file dialog opens before a file is chosen
  std::string m_pointValues;  // the point converted, for Copy
  // The batch Convert runs: the files, the next one's place, and what the runs gave.
  struct BatchRun {
    std::vector<std::string> inputs;
    std::size_t next = 0;
    std::int64_t records = 0;
    double seconds = 0;
    std::vector<std::string> outputs;
    std::vector<std::string> problems;  // a file's failure or warnings, named by the file
    bool failed = false;
    bool warned = false;
    bool cancelled = false;
  };
  BatchRun m_batch;
  bool m_previewFailed = false;
  std::unique_ptr<RecordFileRows> m_rows;  // what the list shows
  MapPoints m_points;                      // and the map
  std::unique_ptr<ConversionRun> m_run;    // the conversion running, if any
  bool m_fileChosen = false;
  bool m_showingConverted = false;        // the list and the map show a run's records
  std::vector<std::string> m_startFiles;  // to open when the window opens
  // The EPSG systems the From and To lists offer after the seven, as PROJ's database
  // names them (looked up once, when the window opens).
  struct EpsgEntry {
    int code;
    std::string name;
    SystemId node;
    bool grid;
  };
  std::vector<EpsgEntry> m_epsgSystems;
  int m_fromEntry = 0, m_toEntry = 0;  // the lists' choices (never the asking entry)
  // The conversion of the map's positions to the target shown, made when the pointer
  // first needs it after the target changed.
  std::optional<MapReadout> m_readout;
};

}  // namespace tanjova
