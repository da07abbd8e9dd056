#pragma once
// A demonstration dialog for the window layer's tests and screenshot: the control
// layout of the converter's main window and a small About-style box, with just
// enough behaviour to observe what the layer does (commands and system commands
// are recorded, nothing else happens).

#include <utility>
#include <vector>

#include "framework/framework.h"

extern const DialogTemplate kDemoMainTemplate;
extern const DialogTemplate kDemoAboutTemplate;

// Control IDs of the demo main window.
enum DemoId : int {
  // clang-format off
  kFrom = 1002, kTo = 1003, kNegeri = 1004, kDatum = 1005, kUseZ = 1006, kFileInput = 1007,
  kBrowse = 1008, kHeader = 1009, kList = 1010, kIdColumn = 1011, kXColumn = 1012,
  kYColumn = 1013, kZColumn = 1014, kRefresh = 1015, kConvert = 1017, kResult = 1020,
  kDms = 1021, kSecDecimals = 1022, kXyDecimals = 1023, kStop = 1025, kShowMap = 1027,
  kColumnNames = 1029, kDropComments = 1030, kWritePrj = 1031, kOutputPath = 1032,
  kOutputFile = 1033, kNextSuspect = 1034, kExplain = 1035, kPointX = 1036, kPointY = 1037,
  kPointZ = 1038, kPointResult = 1039, kCopyPoint = 1040, kOutputFormat = 1043,
  // clang-format on
};

// The tab stops of the demo main window in template order.
extern const std::vector<int> kDemoTabStops;

class DemoDialog : public CDialogEx {
 public:
  explicit DemoDialog(const DialogTemplate& dialogTemplate = kDemoMainTemplate)
      : CDialogEx(dialogTemplate) {}

  bool rewriteEnterAndEscape = false;  // the converter window's key pre-translation
  bool addAboutEntry = true;
  bool refuseClose = false;

  std::vector<std::pair<int, int>> commands;  // (id, notification) in arrival order
  std::vector<unsigned> sysCommands;

  CComboBox from;
  CEdit fileInput;
  CButton useZ;
  CListCtrl list;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool PreTranslateMessage(MSG* pMsg) override;
  void OnSysCommand(unsigned id, long param) override;
  std::span<const MessageMapEntry> GetMessageMap() const override;

 private:
  void OnRefresh() { commands.emplace_back(kRefresh, BN_CLICKED); }
  void OnBrowse() { commands.emplace_back(kBrowse, BN_CLICKED); }
  void OnConvert() { commands.emplace_back(kConvert, BN_CLICKED); }
  void OnSelChangeFrom() { commands.emplace_back(kFrom, CBN_SELCHANGE); }
};

// An About-style box: icon, two labels and a default "OK" button (IDOK), no code.
class DemoAboutDialog : public CDialogEx {
 public:
  DemoAboutDialog() : CDialogEx(kDemoAboutTemplate) {}
};
