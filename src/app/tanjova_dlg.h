#pragma once
// The main window: the job's choices (projections, zone, datum year, input file,
// columns, output options), the list of previewed or converted records and the
// result of the last conversion. It shows and edits the process-wide JobSettings and
// is the view the conversion job reports to.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/framework.h"
#include "job/job_view.h"

class CTanjovaDlg : public CDialogEx, public JobView {
 public:
  explicit CTanjovaDlg(CWnd* pParent = nullptr);
  ~CTanjovaDlg() override;

 protected:
  std::span<const MessageMapEntry> GetMessageMap() const override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool PreTranslateMessage(MSG* pMsg) override;
  bool OnInitDialog() override;
  void OnSysCommand(unsigned nID, long lParam) override;

  // Command handlers.
  void OnBrowse();
  void OnRefresh();
  void OnConvert();
  void OnSelChangeFrom();
  void OnSelChangeTo();
  void OnSelChangeNegeri();
  void OnSelChangeDatum();

  // JobSettings to the controls: list contents, selections, numbers, the Z box.
  void FillControls();
  // The controls to JobSettings: the seven numbers and the two check boxes.
  void ReadOptions();
  // The selected From, To and Negeri texts and the Datum year to JobSettings.
  void ReadSelections();
  // Lists the first records of the input file with the options now shown.
  void PreviewFile();

  // The job's view: the list and the "Result:" box.
  void ClearRecordRows() override;
  void AddRecordRow(std::int64_t row, std::string_view identifier, std::string_view x,
                    std::string_view y, std::string_view z,
                    std::optional<std::string_view> extraFields) override;
  void ShowOutputPath(std::string_view path) override;
  void ShowFailure(std::string_view message) override;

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
  CButton m_convert;
  CButton m_dms;
  CListCtrl m_records;

 private:
  std::string m_cellText;  // reused for the cells of listed records
};
