// Shows the demonstration dialog through CWinApp, filled with sample content.
//   framework_demo [--screenshot FILE] [--about]
// With --screenshot the window is saved as PNG once shown and the program ends;
// --about shows the About-style box instead.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <string>

#include "demo_dialog.h"

namespace {

// Appends the decimal form of n to prefix, so Numbered("101.5", 2) gives "101.52" and
// Numbered("P", 1) gives "P1".
std::string Numbered(const char* prefix, int n) {
  std::string text = prefix;
  text += std::to_string(n);
  return text;
}

// Fills every control of the demonstration dialog with sample values once the base initialisation
// has run. When screenshot holds a path, it also saves a picture of itself to that path and ends
// with IDOK.
struct FilledDemo : DemoDialog {
  std::string screenshot;
  bool OnInitDialog() override {
    // The base initialisation runs before any filling below, and its result is ignored; this
    // override always returns true.
    DemoDialog::OnInitDialog();
    const char* projections[] = {"Cassini-Soldner(Old)",
                                 "Cassini-Soldner Geocentric",
                                 "GDM2000",
                                 "MRT48",
                                 "MRSO(Old)",
                                 "RSO Geocentric for Peninsular",
                                 "WGS84"};
    auto* to = static_cast<CComboBox*>(GetDlgItem(kTo));
    // Both lists get the same seven names in the same order, so index 6 selects the last name and
    // index 1 the second.
    for (const char* name : projections) {
      from.AddString(name);
      to->AddString(name);
    }
    from.SetCurSel(6);
    to->SetCurSel(1);
    auto* negeri = static_cast<CComboBox*>(GetDlgItem(kNegeri));
    negeri->AddString("Selangor and K. Lumpur");
    negeri->SetCurSel(0);
    auto* datum = static_cast<CComboBox*>(GetDlgItem(kDatum));
    datum->AddString("2000");
    datum->AddString("2009");
    datum->SetCurSel(1);
    const std::pair<int, const char*> texts[] = {
        {kHeader, "0"},     {kIdColumn, "1"},
        {kXColumn, "2"},    {kYColumn, "3"},
        {kZColumn, "4"},    {kSecDecimals, "4"},
        {kXyDecimals, "7"}, {kResult, "/home/surveyor/lot 1234/points_CassiniGeocentric.csv"}};
    for (const auto& [id, text] : texts) GetDlgItem(id)->SetWindowText(text);
    fileInput.SetPathText("/home/surveyor/lot 1234/points.csv");
    // Rows 0 to 4 are filled: row 0 reads "P1", "101.50", "3.10", "10", and only row 2 gets text
    // in column 4.
    for (int row = 0; row < 5; ++row) {
      list.InsertItem(row, Numbered("P", row + 1));
      list.SetItemText(row, 1, Numbered("101.5", row));
      list.SetItemText(row, 2, Numbered("3.1", row));
      list.SetItemText(row, 3, Numbered("1", row));
      if (row == 2) list.SetItemText(row, 4, "pillar,5\xB0 slope");
    }
    GetDlgItem(kConvert)->EnableWindow(true);
    if (!screenshot.empty()) {
      // The 500 ms delay lets the dialog show before grab is called; EndDialog(IDOK) then makes
      // DoModal return, so a screenshot run needs no input.
      QTimer::singleShot(500, [this] {
        GetQtWidget()->grab().save(QString::fromStdString(screenshot));
        EndDialog(IDOK);
      });
    }
    return true;
  }
};

// The About-style dialog gets the same delayed capture and end, without any sample filling.
struct ShotAbout : DemoAboutDialog {
  std::string screenshot;
  bool OnInitDialog() override {
    DemoAboutDialog::OnInitDialog();
    if (!screenshot.empty()) {
      QTimer::singleShot(500, [this] {
        GetQtWidget()->grab().save(QString::fromStdString(screenshot));
        EndDialog(IDOK);
      });
    }
    return true;
  }
};

// Runs one dialog modally, chosen by the flags main has set, and returns false once that dialog
// has ended.
struct DemoApp : CWinApp {
  std::string screenshot;
  bool about = false;
  bool InitInstance() override {
    CWinApp::InitInstance();
    if (about) {
      ShotAbout dialog;
      dialog.screenshot = screenshot;
      dialog.DoModal();
    } else {
      FilledDemo dialog;
      dialog.screenshot = screenshot;
      dialog.rewriteEnterAndEscape = true;
      // Only the filled dialog becomes m_pMainWnd and gets the Enter and Escape rewrite; the About
      // box gets neither.
      m_pMainWnd = &dialog;
      dialog.DoModal();
    }
    return false;
  }
};

// main sets screenshot and about on this object from the arguments before calling Run.
DemoApp theApp;

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // --screenshot consumes the next argument as the path; as the last argument it has no path and
    // is ignored.
    if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) theApp.screenshot = argv[++i];
    if (std::strcmp(argv[i], "--about") == 0) theApp.about = true;
  }
  return theApp.Run(argc, argv);
}
