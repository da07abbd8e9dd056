#pragma once
// A fixture that opens the real main window modeless and drives it with QTest the
// way a user would: clicks, typed text, list choices, keys, and the file dialog's
// test seam in place of the dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <array>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/record_file_rows.h"
#include "app/resource.h"
#include "app/tanjova_app.h"
#include "app/tanjova_dlg.h"
#include "job/job_settings.h"

using namespace tanjova;

// The controls that take the focus, in tab order (template order), which is reading
// order: the settings column by column, Convert beneath them, the list, the result and
// the point. Next suspect (after the list), Cancel (after Result) and Copy (after the
// point) take it only while they have something to do.
inline const std::vector<int> kTabStops = {
    IDC_FROM,         IDC_TO,           IDC_NEGERI,        IDC_DATUM,       IDC_USE_HEIGHT,
    IDC_FILE_INPUT,   IDC_BROWSE,       IDC_HEADER,        IDC_OUTPUT_PATH, IDC_OUTPUT_FILE,
    IDC_ID_COLUMN,    IDC_X_COLUMN,     IDC_Y_COLUMN,      IDC_Z_COLUMN,    IDC_REFRESH,
    IDC_DMS,          IDC_SEC_DECIMALS, IDC_XY_DECIMALS,   IDC_OUTPUT_FORMAT, IDC_CONVERT,     IDC_SHOW_MAP,
    IDC_COLUMN_NAMES, IDC_DROP_COMMENTS, IDC_WRITE_PRJ,    IDC_RECORDS,     IDC_EXPLAIN,
    IDC_RESULT,       IDC_POINT_X,      IDC_POINT_Y,       IDC_POINT_Z,     IDC_POINT_RESULT,
};

// The main window with the settings its controls show within the tests' reach: what a
// preview or Convert would give the job at that moment.
// On request it holds a conversion's run at its first progress report, after the window
// has been told of it, until the test lets it go on (or the window stops it): what the
// test does meanwhile happens while the run is certainly going, whatever the machine's
// speed.
class TestedWindow : public CTanjovaDlg {
 public:
  using CTanjovaDlg::MapPointsShown;
  using CTanjovaDlg::m_mapPane;
  using CTanjovaDlg::SettingsShown;

  ~TestedWindow() override { LetRunGoOn(); }

  // The next run waits at its first progress report.
  void HoldRunAtFirstProgress() {
    std::lock_guard lock(gate_);
    hold_ = true;
  }
  void LetRunGoOn() {
    {
      std::lock_guard lock(gate_);
      hold_ = false;
    }
    opened_.notify_all();
  }

 protected:
  void NotifyFromRun(bool ended) override {
    CTanjovaDlg::NotifyFromRun(ended);
    if (ended) return;
    std::unique_lock lock(gate_);
    opened_.wait(lock, [&] { return !hold_; });
  }
  // Closing stops the run (as Cancel does) before the held run may go on to see it.
  void OnSysCommand(unsigned nID, long lParam) override {
    if ((nID & 0xFFF0) == SC_CLOSE) {
      OnStop();
      LetRunGoOn();
    }
    CTanjovaDlg::OnSysCommand(nID, lParam);
  }

 private:
  std::mutex gate_;
  std::condition_variable opened_;
  bool hold_ = false;
};

// One list row: the cells ID, X(Long), Y(Lat), Z(h) and Fields.
using Row = std::array<std::string, 5>;

// ID of the control that has the keyboard focus, 0 for none.
inline int FocusedId() {
  QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName().toInt() : 0;
}

// How long a test waits for a conversion to end, or for any other event of the window
// (a loaded machine is slow): a ceiling against hanging, not a measure of speed.
inline constexpr int kRunLimitMs = 60000;

// Runs the event loop until `done` holds or `limitMs` have passed. It looks at `done`
// after each round of events and otherwise sleeps in the loop until the next event (a
// run's message, a timer): what it waits for is the window's state, never a time.
inline bool WaitFor(const std::function<bool()>& done, int limitMs = kRunLimitMs) {
  QElapsedTimer timer;
  timer.start();
  QTimer ceiling;  // wakes the loop at the limit
  ceiling.setSingleShot(true);
  ceiling.start(limitMs);
  while (!done()) {
    if (timer.elapsed() > limitMs) return false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// What the command line prints on its standard output for `arguments` (the window's
// numbers are checked against it).
inline std::string CommandLineOutput(const std::string& arguments) {
  std::string output;
  if (FILE* pipe = popen((std::string(TANJOVA_CONVERT) + " " + arguments + " 2>/dev/null").c_str(),
                         "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class WindowTest : public testing::Test {
 public:
  void SetUp() override {
    SetFileDialogHook(nullptr);
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("tanjova-window-test-" + std::to_string(QCoreApplication::applicationPid()) + "-" +
            std::to_string(++serial));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    profiles_ = dir_.string() + "-profiles";
    std::filesystem::remove_all(profiles_);
  }

  // Points the window's profile (its settings, folder and size kept between runs) at a
  // folder of the test's own that no window has used yet.
  void UseFreshProfile() {
    static int serial = 0;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString((profiles_ / std::to_string(++serial)).string()));
  }

  void TearDown() override {
    SetFileDialogHook(nullptr);
    dialog_.reset();
    QApplication::processEvents();
    std::filesystem::remove_all(dir_);
    std::filesystem::remove_all(profiles_);
  }

  // Opens a fresh main window (closing the one before), given `startFiles` as the
  // program's arguments, and waits until it is active. It starts from an empty profile
  // unless `keepProfile`: then from what the window before kept in it.
  TestedWindow& Open(std::vector<std::string> startFiles = {}, bool keepProfile = false) {
    dialog_.reset();
    if (!keepProfile) UseFreshProfile();
    dialog_ = std::make_unique<TestedWindow>();
    dialog_->OpenOnStart(std::move(startFiles));
    dialog_->Create();
    QWidget* window = dialog_->GetQtWidget();
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    return *dialog_;
  }

  QWidget* WidgetOf(int id) {
    if (id == 0) return dialog_->GetQtWidget();
    CWnd* item = dialog_->GetDlgItem(id);
    return item ? item->GetQtWidget() : nullptr;
  }
  QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(WidgetOf(id)); }
  QComboBox* Combo(int id) { return qobject_cast<QComboBox*>(WidgetOf(id)); }
  QCheckBox* Check(int id) { return qobject_cast<QCheckBox*>(WidgetOf(id)); }
  QPushButton* Button(int id) { return qobject_cast<QPushButton*>(WidgetOf(id)); }
  QTableView* ListView() { return qobject_cast<QTableView*>(WidgetOf(IDC_RECORDS)); }
  CListCtrl& List() { return *dynamic_cast<CListCtrl*>(dialog_->GetDlgItem(IDC_RECORDS)); }

  // The job settings the window's controls show now.
  JobSettings Settings() const { return dialog_->SettingsShown(); }

  // The text an edit shows, as UTF-8.
  std::string Shown(int id) {
    if (auto* lines = qobject_cast<QPlainTextEdit*>(WidgetOf(id))) {
      return lines->toPlainText().toStdString();
    }
    return Edit(id)->text().toStdString();
  }
  QColor TextColor(int id) { return WidgetOf(id)->palette().color(QPalette::Text); }

  void Click(int id) { QTest::mouseClick(WidgetOf(id), Qt::LeftButton); }
  void ClickCheckBox(int id) {
    QTest::mouseClick(WidgetOf(id), Qt::LeftButton, {}, QPoint(6, WidgetOf(id)->height() / 2));
  }

  // Replaces the text of an edit as a user does: select all, delete, type.
  void Type(int id, const std::string& text) {
    QLineEdit* edit = Edit(id);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  }

  // Chooses entry `index` of a drop-down list from the keyboard.
  void Choose(int id, int index) {
    QComboBox* combo = Combo(id);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentIndex(), index);
  }

  // Clicks Browse with the file dialog answering `chosen` (nothing: cancel; several
  // paths: files chosen together); returns how often the dialog was asked.
  int Browse(FileDialogAnswer chosen) {
    int asked = 0;
    SetFileDialogHook([&](const CFileDialog&) -> FileDialogAnswer {
      ++asked;
      return chosen;
    });
    Click(IDC_BROWSE);
    SetFileDialogHook(nullptr);
    return asked;
  }

  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // The input cells of the list's rows: ID, X, Y, Z and Fields.
  std::vector<Row> Rows() {
    constexpr int kInputColumns[] = {kIdListColumn, kXListColumn, kYListColumn, kZListColumn,
                                     kFieldsListColumn};
    std::vector<Row> rows;
    CListCtrl& list = List();
    for (int r = 0; r < list.GetItemCount(); ++r) {
      Row row;
      for (int c = 0; c < 5; ++c) row[c] = list.GetItemText(r, kInputColumns[c]);
      rows.push_back(row);
    }
    return rows;
  }

  // "Result:" after a conversion without its time and warnings: "N records converted
  // to PATH".
  std::string ResultWithoutTime() {
    const std::string shown = Shown(IDC_RESULT);
    std::smatch parts;
    static const std::regex kConverted("(.* converted to .*) in [0-9]+\\.[0-9] s(\\. .*)?");
    return std::regex_match(shown, parts, kConverted) ? parts[1].str() : shown;
  }
  static std::string Converted(int records, const std::filesystem::path& output) {
    return std::to_string(records) + (records == 1 ? " record" : " records") + " converted to " +
           output.string();
  }

  // Clicks Convert and waits until the conversion has ended.
  void Convert() {
    Click(IDC_CONVERT);
    ASSERT_TRUE(WaitFor([&] { return !dialog_->IsConverting(); }, kRunLimitMs))
        << "the conversion ended";
  }

  // What the list view shows in a cell, as UTF-8.
  std::string ViewCell(int row, int column) {
    QAbstractItemModel* model = ListView()->model();
    return model->data(model->index(row, column), Qt::DisplayRole).toString().toStdString();
  }

  CTanjovaApp app_;  // the program's one application object: its icon
  std::unique_ptr<TestedWindow> dialog_;
  std::filesystem::path dir_;
  std::filesystem::path profiles_;
};
