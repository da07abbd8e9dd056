// A conversion while the window stays live: progress, Cancel and closing during a
// run, the result line and what clears it, the converted columns, a dropped file,
// the file dialog's folder and filters, and the About box's keys.

#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QProgressBar>
#include <QUrl>

#include <QScrollBar>
#include <QTextDocument>

#include <sched.h>

#include "job/chunked_conversion.h"
#include "window_support.h"

namespace {

using WindowRun = WindowTest;

// `count` WGS84 records around Pulau Pinang.
std::string ManyPoints(int count) {
  std::string points;
  for (int i = 0; i < count; ++i) {
    points += "P" + std::to_string(i) + ",100.3" + std::to_string(i % 1000) + ",5.4" +
              std::to_string(i % 997) + ",1.5\n";
  }
  return points;
}

// During a run Convert and every setting are off and Cancel is on; the progress bar
// moves while the window keeps handling events; Cancel or closing the window stops
// the run with no output and the earlier output as it was. The preview rows stay.
// The run is held at its first progress report until the test has seen it and acted,
// and every wait is for the window's state, so no step depends on the machine's speed.
TEST_F(WindowRun, ARunShowsProgressAndStopsOnCancelOrClose) {
  constexpr int kRecords = 20000;
  const std::string points = ManyPoints(kRecords);
  struct Case {
    const char* name;
    std::function<void(WindowTest&)> stop;  // nullptr: let it run to the end
  };
  const Case cases[] = {
      {"run to the end", nullptr},
      {"Cancel", [](WindowTest& t) { t.Click(IDC_STOP); }},
      {"close the window", [](WindowTest& t) { t.WidgetOf(0)->close(); }},
  };
  for (const Case& c : cases) {
    Open();
    const std::string input = WriteFile("pts.csv", points);
    Browse(input);
    const std::filesystem::path output = dir_ / "pts-cas.csv";
    std::ofstream(output, std::ios::binary) << "earlier output\n";
    auto* bar = qobject_cast<QProgressBar*>(WidgetOf(IDC_PROGRESS));

    dialog_->HoldRunAtFirstProgress();
    Click(IDC_CONVERT);
    EXPECT_TRUE(dialog_->IsConverting()) << c.name;
    EXPECT_FALSE(Button(IDC_CONVERT)->isEnabled()) << c.name;
    EXPECT_TRUE(Button(IDC_STOP)->isEnabled()) << c.name;
    for (int id : {IDC_FROM, IDC_BROWSE, IDC_HEADER, IDC_REFRESH, IDC_DMS}) {
      EXPECT_FALSE(WidgetOf(id)->isEnabled()) << c.name << " control " << id;
    }
    Click(IDC_CONVERT);  // a second click queues nothing
    // The bar moves between empty and full while the run goes on.
    ASSERT_TRUE(WaitFor([&] { return bar->value() > 0; })) << c.name;
    EXPECT_LT(bar->value(), bar->maximum()) << c.name;
    EXPECT_TRUE(dialog_->IsConverting()) << c.name;
    EXPECT_NE(Shown(IDC_RESULT).find(" records"), std::string::npos) << Shown(IDC_RESULT);
    if (c.stop) c.stop(*this);
    dialog_->LetRunGoOn();
    ASSERT_TRUE(WaitFor([&] { return !dialog_->IsConverting(); })) << c.name;
    if (c.stop) {
      EXPECT_EQ(ReadBytes(output), "earlier output\n") << c.name;
      std::vector<std::string> files;
      for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        files.push_back(entry.path().filename().string());
      }
      std::sort(files.begin(), files.end());
      EXPECT_EQ(files, (std::vector<std::string>{"pts-cas.csv", "pts.csv"})) << c.name;
      if (WidgetOf(0)->isVisible()) {
        EXPECT_EQ(Shown(IDC_RESULT), "Cancelled") << c.name;
        EXPECT_NE(TextColor(IDC_RESULT), QColor(192, 0, 0));
        EXPECT_EQ(List().GetItemCount(), 5) << "the preview stays";
        EXPECT_TRUE(Button(IDC_CONVERT)->isEnabled()) << c.name;
        EXPECT_FALSE(Button(IDC_STOP)->isEnabled()) << c.name;
      }
      continue;
    }
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(ResultWithoutTime(), "20,000 records converted to " + output.string());
    EXPECT_EQ(List().GetItemCount(), kRecords);
    EXPECT_NE(ReadBytes(output), "earlier output\n");
  }
}

// A large input is converted in chunks on every processor: while the run is held at its
// first progress its workers are there beside it. The list then shows every record in
// order as the files hold it, and Cancel stops the run as on one thread.
TEST_F(WindowRun, ALargeInputIsConvertedInChunksAndListedInOrder) {
  cpu_set_t allowed;
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) < 2) {
    GTEST_SKIP() << "one processor: nothing is converted in chunks";
  }
  constexpr int kRecords = 100000;
  const std::string points = ManyPoints(kRecords);
  ASSERT_GT(points.size(), JobThreading{}.minimumInputBytes);
  const auto threads = [] {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return std::distance(begin(tasks), end(tasks));
  };
  for (const bool cancel : {false, true}) {
    Open();
    Browse(WriteFile("pts.csv", points));
    const std::filesystem::path output = dir_ / "pts-cas.csv";
    std::filesystem::remove(output);
    auto* bar = qobject_cast<QProgressBar*>(WidgetOf(IDC_PROGRESS));
    const auto before = threads();
    dialog_->HoldRunAtFirstProgress();
    Click(IDC_CONVERT);
    ASSERT_TRUE(WaitFor([&] { return bar->value() > 0; })) << cancel;
    EXPECT_GE(threads(), before + 3) << "the run's thread and two workers at least";
    if (cancel) Click(IDC_STOP);
    dialog_->LetRunGoOn();
    ASSERT_TRUE(WaitFor([&] { return !dialog_->IsConverting(); })) << cancel;
    if (cancel) {
      EXPECT_EQ(Shown(IDC_RESULT), "Cancelled");
      std::vector<std::string> files;
      for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        files.push_back(entry.path().filename().string());
      }
      EXPECT_EQ(files, std::vector<std::string>{"pts.csv"}) << "no output, nothing left over";
      continue;
    }
    EXPECT_EQ(ResultWithoutTime(), "100,000 records converted to " + output.string());
    ASSERT_EQ(List().GetItemCount(), kRecords);
    const std::string written = ReadBytes(output);
    std::size_t lineStart = 0;
    for (int row = 0; row < kRecords; ++row) {
      const std::size_t lineEnd = written.find("\r\n", lineStart);
      ASSERT_NE(lineEnd, std::string::npos);
      // Rows at the start, in the chunks of the middle and at the end.
      if (row < 3 || row % 9973 == 0 || row >= kRecords - 3) {
        std::vector<std::string> fields;
        std::stringstream line(written.substr(lineStart, lineEnd - lineStart));
        for (std::string field; std::getline(line, field, ',');) fields.push_back(field);
        ASSERT_EQ(fields.size(), 4u);
        EXPECT_EQ(fields[0], std::string("P").append(std::to_string(row)));
        EXPECT_EQ(List().GetItemText(row, kIdListColumn), fields[0]);
        EXPECT_EQ(List().GetItemText(row, kConvertedXListColumn), fields[1]) << row;
        EXPECT_EQ(List().GetItemText(row, kConvertedYListColumn), fields[2]) << row;
      }
      lineStart = lineEnd + 2;
    }
    EXPECT_EQ(lineStart, written.size());
  }
}

// After Convert the list shows the converted X and Y as the output holds them,
// under headings of their kind; the input columns are headed by the input's kind.
TEST_F(WindowRun, TheListShowsTheConvertedValuesUnderHeadingsOfTheirKind) {
  struct Case {
    const char* name;
    int from, to;  // list entries
    const char* points;
    const char* output;
    std::array<const char*, 4> headings;  // X, Y, converted X, converted Y
  };
  const Case cases[] = {
      {"WGS84 to the geocentric grid",
       6,
       1,
       "P1,100.3436,5.4206,4.85,a,b\nP2,100.4,5.3,1\n",
       "pts-cas.csv",
       {"Long", "Lat", "To Easting", "To Northing"}},
      {"the geocentric grid to WGS84",
       1,
       6,
       "P1,-12000.5,8000.25,4.85,a,b\nP2,100,200,1\n",
       "pts-wgs.csv",
       {"Easting", "Northing", "To Long", "To Lat"}},
  };
  for (const Case& c : cases) {
    Open();
    Choose(IDC_FROM, c.from);
    Choose(IDC_TO, c.to);
    Browse(WriteFile("pts.csv", c.points));
    Convert();
    QAbstractItemModel* model = ListView()->model();
    const int columns[] = {kXListColumn, kYListColumn, kConvertedXListColumn,
                           kConvertedYListColumn};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(model->headerData(columns[i], Qt::Horizontal).toString().toStdString(),
                c.headings[i])
          << c.name;
      EXPECT_GT(ListView()->horizontalHeader()->sectionSize(columns[i]), 0) << c.name;
    }
    const std::string written = ReadBytes(dir_ / c.output);
    const std::string firstLine = written.substr(0, written.find('\r'));
    std::vector<std::string> fields;
    std::stringstream line(firstLine);
    for (std::string field; std::getline(line, field, ',');) fields.push_back(field);
    ASSERT_GE(fields.size(), 3u) << firstLine;
    EXPECT_EQ(List().GetItemText(0, kConvertedXListColumn), fields[1]) << c.name;
    EXPECT_EQ(List().GetItemText(0, kConvertedYListColumn), fields[2]) << c.name;
    EXPECT_EQ(List().GetItemText(0, kFieldsListColumn), "a,b") << "beside the input fields";
  }
}

// The drop-down beside Output chooses the output's format: a GeoPackage of the grid's
// points, and a map format only to WGS84 (the result says so, nothing is written).
TEST_F(WindowRun, TheOutputFormatIsChosenBesideOutput) {
  Open();
  Choose(IDC_FROM, 6);  // WGS84
  Choose(IDC_TO, 1);    // the geocentric grid
  Browse(WriteFile("pts.csv", "P1,100.3436,5.4206,4.85\nP2,100.4,5.3,1\n"));
  Choose(IDC_OUTPUT_FORMAT, 3);  // GeoPackage
  Convert();
  EXPECT_EQ(ResultWithoutTime(), Converted(2, dir_ / "pts-cas.gpkg"));
  EXPECT_EQ(ReadBytes(dir_ / "pts-cas.gpkg").substr(0, 15), "SQLite format 3");
  EXPECT_EQ(List().GetItemCount(), 2);
  Choose(IDC_OUTPUT_FORMAT, 1);  // KML
  Click(IDC_CONVERT);
  EXPECT_EQ(Shown(IDC_RESULT), "KML holds WGS84 longitude and latitude; convert To WGS84");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "pts-cas.kml"));
}

// A spreadsheet's rows are listed as the job reads them, before and after Convert: the
// list finds each record in the sheet's lines, not in the bytes of the workbook.
TEST_F(WindowRun, ASpreadsheetInputListsItsRows) {
  Open();
  Choose(IDC_FROM, 6);  // WGS84
  Choose(IDC_TO, 1);    // the geocentric grid
  Browse(WriteFile("pts.csv", "P1,100.3436,5.4206,4.85\nP2,100.4,5.3,1\n"));
  Choose(IDC_OUTPUT_FORMAT, 6);  // Excel: a header row, then the records
  Convert();
  const std::filesystem::path sheet = dir_ / "pts-cas.xlsx";
  ASSERT_TRUE(std::filesystem::exists(sheet)) << Shown(IDC_RESULT);
  Choose(IDC_FROM, 1);  // the sheet's grid values
  Choose(IDC_TO, 6);
  Choose(IDC_OUTPUT_FORMAT, 0);  // CSV
  Browse(sheet.string());
  Type(IDC_HEADER, "1");
  Click(IDC_REFRESH);
  ASSERT_EQ(List().GetItemCount(), 2);
  EXPECT_EQ(List().GetItemText(0, kIdListColumn), "P1");
  EXPECT_EQ(List().GetItemText(1, kIdListColumn), "P2");
  Convert();
  ASSERT_EQ(List().GetItemCount(), 2) << Shown(IDC_RESULT);
  EXPECT_EQ(List().GetItemText(1, kIdListColumn), "P2");
  EXPECT_EQ(List().GetItemText(0, kConvertedXListColumn).substr(0, 8), "100.3436");
}

// A result describes the choices it was made with: any change clears it, and with it
// the run's converted columns and marks; the list shows the preview again.
TEST_F(WindowRun, AnyChangeOfFileOrSettingClearsTheResult) {
  struct Case {
    const char* name;
    std::function<void(WindowTest&)> change;
  };
  const Case cases[] = {
      {"another file", [](WindowTest& t) { t.Browse(t.WriteFile("other.csv", "Q,1,2,3\n")); }},
      {"From", [](WindowTest& t) { t.Choose(IDC_FROM, 2); }},
      {"Negeri", [](WindowTest& t) { t.Choose(IDC_NEGERI, 3); }},
      {"Datum", [](WindowTest& t) { t.Choose(IDC_DATUM, 0); }},
      {"Header", [](WindowTest& t) { t.Type(IDC_HEADER, "2"); }},
      {"X column", [](WindowTest& t) { t.Type(IDC_X_COLUMN, "3"); }},
      {"XY Decimal", [](WindowTest& t) { t.Type(IDC_XY_DECIMALS, "3"); }},
      {"Z", [](WindowTest& t) { t.ClickCheckBox(IDC_USE_HEIGHT); }},
      {"dd mm ss", [](WindowTest& t) { t.ClickCheckBox(IDC_DMS); }},
  };
  for (const Case& c : cases) {
    Open();
    Browse(WriteFile("pts.csv", "P1,abc,5.4,1\nP2,100.3436,5.4206,4.85\n"));
    Convert();
    ASSERT_FALSE(Shown(IDC_RESULT).empty()) << c.name;
    QAbstractItemModel* model = ListView()->model();
    ASSERT_TRUE(model->data(model->index(0, 0), Qt::ForegroundRole).isValid()) << "marked";
    ASSERT_GT(ListView()->columnWidth(kConvertedXListColumn), 0);
    c.change(*this);
    EXPECT_EQ(Shown(IDC_RESULT), "") << c.name;
    EXPECT_EQ(ListView()->columnWidth(kConvertedXListColumn), 0) << c.name;
    EXPECT_EQ(List().GetItemText(0, kConvertedXListColumn), "") << c.name;
    model = ListView()->model();
    EXPECT_FALSE(model->data(model->index(0, 0), Qt::ForegroundRole).isValid()) << c.name;
  }
}

// A file dropped on the window is chosen as Browse chooses it.
TEST_F(WindowRun, ADroppedFileIsChosenAsBrowseChoosesIt) {
  Open();
  const std::string path = WriteFile("dropped points.csv", "P1,100.3,5.4,1\nP2,100.4,5.5,2\n");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  QWidget* window = WidgetOf(0);
  const QPoint at(window->width() - 3, window->height() / 2);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &move);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &drop);
  EXPECT_EQ(Settings().inputPath, path);
  EXPECT_EQ(Shown(IDC_FILE_INPUT), path);
  EXPECT_EQ(List().GetItemCount(), 2);
  EXPECT_TRUE(Button(IDC_CONVERT)->isEnabled());
}

// The file dialog opens in the home folder, then in the folder of the file chosen,
// and offers point files first.
TEST_F(WindowRun, TheFileDialogOpensInTheFilesFolderWithPointFileFilters) {
  Open();
  std::vector<std::string> folders;
  std::vector<std::string> filters;
  const std::string path = WriteFile("pts.csv", "P1,100.3,5.4,1\n");
  SetFileDialogHook([&](const CFileDialog& dialog) -> std::optional<std::string> {
    folders.push_back(dialog.GetInitialFolder());
    filters = dialog.GetFilterTexts();
    return path;
  });
  Click(IDC_BROWSE);
  Click(IDC_BROWSE);
  SetFileDialogHook(nullptr);
  EXPECT_EQ(folders, (std::vector<std::string>{QDir::homePath().toStdString(), dir_.string()}));
  EXPECT_EQ(filters, (std::vector<std::string>{"Point files (*.csv *.txt *.xlsx *.ods)",
                                               "Spreadsheets (*.xlsx *.ods)", "All files (*)"}));
}

// Enter and Escape close the About box (and only it).
TEST_F(WindowRun, EnterAndEscapeCloseTheAboutBox) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    Open();
    int closed = 0;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      QWidget* about = QApplication::activeModalWidget();
      if (!about || about == WidgetOf(0)) return;
      QTest::keyClick(about->findChild<QPushButton*>(), key);
      if (!about->isVisible()) ++closed;
    });
    watcher.start();
    QTest::keyClick(WidgetOf(IDC_FROM), Qt::Key_F1);
    watcher.stop();
    EXPECT_EQ(closed, 1) << "key " << key;
    EXPECT_TRUE(WidgetOf(0)->isVisible()) << "key " << key;
  }
}

}  // namespace

namespace {

// The job's report of suspect records follows the count in "Result:", in the warning
// colour, and its records stand out in the list.
TEST_F(WindowTest, SuspectRecordsAreReportedAndMarked) {
  Open();
  Browse(WriteFile("pts.csv", "P1,abc,5.4,1\nP2,100.3,5.4,1\n"));
  Convert();
  const std::string shown = Shown(IDC_RESULT);
  EXPECT_TRUE(shown.starts_with("2 records converted to ")) << shown;
  EXPECT_NE(shown.find("no number in X or Y"), std::string::npos) << shown;
  EXPECT_EQ(TextColor(IDC_RESULT), QColor(176, 96, 0));
  QAbstractItemModel* model = ListView()->model();
  EXPECT_TRUE(model->data(model->index(0, 0), Qt::ForegroundRole).isValid());
  EXPECT_FALSE(model->data(model->index(1, 0), Qt::ForegroundRole).isValid());
}

// At the window's default size the result shows its text wrapped at words, the count,
// the output and the time in view at once, and every warning after them (the header
// hint and the zone warning included) within a scroll, never cut off at the side.
TEST_F(WindowTest, TheWholeResultIsReadableAtTheDefaultSize) {
  Open();
  Browse(WriteFile("points with a long name for the result line.csv",
                   "Name,Long,Lat,Height\nP1,103.9,1.4,1\nP2,100.3,5.4,1\n"));
  Convert();
  const std::string shown = Shown(IDC_RESULT);
  ASSERT_NE(shown.find(" s. "), std::string::npos) << shown;
  ASSERT_NE(shown.find("Header"), std::string::npos) << shown;
  auto* result = qobject_cast<QPlainTextEdit*>(WidgetOf(IDC_RESULT));
  ASSERT_TRUE(result);
  QApplication::processEvents();
  EXPECT_GT(result->document()->blockCount() == 1 ? result->document()->lineCount() : 0, 1)
      << "wrapped";
  EXPECT_EQ(result->horizontalScrollBar()->maximum(), 0) << shown;
  QTextCursor time(result->document());
  time.setPosition(static_cast<int>(shown.find(" s. ")));
  EXPECT_TRUE(result->viewport()->rect().contains(result->cursorRect(time))) << "the time in view";
  EXPECT_EQ(result->toPlainText().toStdString(), shown);
}

}  // namespace
