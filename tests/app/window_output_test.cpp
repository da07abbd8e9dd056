// Where the output goes ("Output file..."), several files converted one after another
// with one summary, and what the window keeps for the next run in the user's profile.

#include "window_support.h"

#include <QMimeData>
#include <QTimer>

namespace {

using WindowOutput = WindowTest;

// The save dialog proposes the output beside the input; a file chosen elsewhere (a
// folder the input's share cannot be written in) is where Convert writes, and nothing
// lands beside the input. The next input keeps the folder, under its own name.
TEST_F(WindowOutput, OutputFileChoosesWhereConvertWrites) {
  Open();
  const std::string input = WriteFile("points.csv", "P1,100.3,5.4,1\n");
  Browse(input);
  const std::filesystem::path beside = dir_ / "points-cas.csv";
  EXPECT_EQ(Shown(IDC_OUTPUT_PATH), beside.string());

  const std::filesystem::path elsewhere = dir_ / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  const std::filesystem::path chosen = elsewhere / "pinang grid.csv";
  bool save = false;
  std::string proposedFolder;
  SetFileDialogHook([&](const CFileDialog& dialog) -> std::optional<std::string> {
    save = !dialog.IsOpenDialog();
    proposedFolder = dialog.GetInitialFolder();
    return chosen.string();
  });
  Click(IDC_OUTPUT_FILE);
  SetFileDialogHook(nullptr);
  EXPECT_TRUE(save);
  EXPECT_EQ(proposedFolder, dir_.string());
  EXPECT_EQ(Shown(IDC_OUTPUT_PATH), chosen.string());

  Convert();
  EXPECT_EQ(ResultWithoutTime(), Converted(1, chosen));
  EXPECT_EQ(ReadBytes(chosen), CommandLineOutput("-o - " + input));
  EXPECT_FALSE(std::filesystem::exists(beside));

  // Cancelling the dialog keeps the choice.
  SetFileDialogHook([](const CFileDialog&) -> std::optional<std::string> { return std::nullopt; });
  Click(IDC_OUTPUT_FILE);
  SetFileDialogHook(nullptr);
  EXPECT_EQ(Shown(IDC_OUTPUT_PATH), chosen.string());

  Browse(WriteFile("more.csv", "P1,100.3,5.4,1\n"));
  EXPECT_EQ(Shown(IDC_OUTPUT_PATH), (elsewhere / "more-cas.csv").string());
  Convert();
  EXPECT_EQ(ResultWithoutTime(), Converted(1, elsewhere / "more-cas.csv"));
}

// Several files chosen together, dropped together or given at start convert one after
// another at one Convert; Result sums them up once, with each file's failure named,
// and the list shows the last file converted.
TEST_F(WindowOutput, SeveralFilesConvertOneAfterAnotherWithOneSummary) {
  const std::string a = WriteFile("a.csv", "A1,100.3,5.4,1\nA2,100.4,5.5,1\n");
  const std::string b = WriteFile("b.csv", "B1,100.3,5.4,1\n");
  const std::string missing = (dir_ / "missing.csv").string();
  const std::string summary = "2 of 3 files converted, 3 records in ";
  const std::string outputs = (dir_ / "a-cas.csv").string() + ", " + (dir_ / "b-cas.csv").string();

  enum class Way { kBrowse, kDrop, kStart };
  for (Way way : {Way::kBrowse, Way::kDrop, Way::kStart}) {
    std::filesystem::remove(dir_ / "a-cas.csv");
    std::filesystem::remove(dir_ / "b-cas.csv");
    const std::vector<std::string> files = {a, missing, b};
    if (way == Way::kStart) {
      Open(files);
    } else {
      Open();
    }
    if (way == Way::kBrowse) {
      bool several = false;
      SetFileDialogHook([&](const CFileDialog& dialog) -> FileDialogAnswer {
        several = (dialog.GetFlags() & OFN_ALLOWMULTISELECT) != 0;
        return files;
      });
      Click(IDC_BROWSE);
      SetFileDialogHook(nullptr);
      EXPECT_TRUE(several) << "the open dialog takes several files";
    } else if (way == Way::kDrop) {
      QMimeData data;
      QList<QUrl> urls;
      for (const std::string& file : files) urls << QUrl::fromLocalFile(QString::fromStdString(file));
      data.setUrls(urls);
      const QPoint at(WidgetOf(0)->width() - 3, WidgetOf(0)->height() / 2);
      QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(WidgetOf(0), &enter);
      QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(WidgetOf(0), &move);
      QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(WidgetOf(0), &drop);
    }
    const int wayNumber = static_cast<int>(way);
    EXPECT_EQ(Shown(IDC_FILE_INPUT), a + " (+2 more)") << wayNumber;
    EXPECT_EQ(List().GetItemCount(), 2) << "the first file previewed; " << wayNumber;
    Convert();
    const std::string shown = Shown(IDC_RESULT);
    EXPECT_TRUE(shown.starts_with(summary)) << shown;
    EXPECT_NE(shown.find(" s: " + outputs + ".\n" + missing + ": Cannot open input file"),
              std::string::npos)
        << shown;
    EXPECT_EQ(TextColor(IDC_RESULT), QColor(192, 0, 0)) << "a file failed";
    EXPECT_EQ(ReadBytes(dir_ / "a-cas.csv"), CommandLineOutput("-o - " + a));
    EXPECT_EQ(ReadBytes(dir_ / "b-cas.csv"), CommandLineOutput("-o - " + b));
    EXPECT_EQ(Rows().size(), 1u) << "the last file converted, b.csv";
    EXPECT_EQ(FocusedId(), IDC_CONVERT);
  }
}

// Closing the window keeps its settings, the folder files were chosen in and its size
// for the next window; a number box that holds no setting keeps what was kept before.
// An empty profile gives the defaults.
TEST_F(WindowOutput, TheNextWindowStartsWithTheSettingsFolderAndSizeOfTheLast) {
  Open();
  Browse(WriteFile("points.csv", "P1,100.3,5.4,1\n"));
  Choose(IDC_NEGERI, 9);
  Choose(IDC_FROM, 5);  // RSO Geocentric for Peninsular
  Choose(IDC_TO, 6);    // WGS84
  Type(IDC_HEADER, "2");
  Type(IDC_XY_DECIMALS, "3");
  ClickCheckBox(IDC_DMS);
  ClickCheckBox(IDC_WRITE_PRJ);
  const QSize size = WidgetOf(0)->size() + QSize(60, 40);
  WidgetOf(0)->resize(size);
  WidgetOf(0)->close();

  Open({}, true);
  JobSettings shown = Settings();
  EXPECT_EQ(Combo(IDC_FROM)->currentIndex(), 5);
  EXPECT_EQ(Combo(IDC_TO)->currentIndex(), 6);
  EXPECT_EQ(Combo(IDC_NEGERI)->currentIndex(), 9);
  EXPECT_EQ(shown.headerLines, 2);
  EXPECT_EQ(shown.xyDecimals, 3);
  EXPECT_TRUE(shown.dmsOutput);
  EXPECT_TRUE(shown.writePrj);
  EXPECT_FALSE(shown.useHeight);
  EXPECT_EQ(Shown(IDC_FILE_INPUT), "") << "the file is chosen anew";
  EXPECT_EQ(WidgetOf(0)->size(), size);
  std::string folder;
  SetFileDialogHook([&](const CFileDialog& dialog) -> std::optional<std::string> {
    folder = dialog.GetInitialFolder();
    return std::nullopt;
  });
  Click(IDC_BROWSE);
  SetFileDialogHook(nullptr);
  EXPECT_EQ(folder, dir_.string());

  Type(IDC_HEADER, "abc");
  Type(IDC_XY_DECIMALS, "5");
  WidgetOf(0)->close();
  Open({}, true);
  EXPECT_EQ(Shown(IDC_HEADER), "2") << "a box that held no setting";
  EXPECT_EQ(Shown(IDC_XY_DECIMALS), "3") << "nothing is kept while a box holds no setting";

  Open();
  EXPECT_EQ(Combo(IDC_FROM)->currentIndex(), 6);
  EXPECT_EQ(Shown(IDC_HEADER), "0");
}

// An EPSG system asked for by its code comes back in both lists of the next window.
TEST_F(WindowOutput, AnEpsgSystemAskedForIsKept) {
  Open();
  Choose(IDC_TO, Combo(IDC_TO)->count() - 2);  // the asking entry is the last
  QTimer watcher;
  watcher.setInterval(5);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || box == WidgetOf(0)) return;
    QTest::keyClicks(box->findChild<QLineEdit*>(), QStringLiteral("32647"));
    for (QPushButton* button : box->findChildren<QPushButton*>()) {
      if (button->text() == "OK") QTest::mouseClick(button, Qt::LeftButton);
    }
  });
  watcher.start();
  QTest::keyClick(Combo(IDC_TO), Qt::Key_Down);
  ASSERT_TRUE(WaitFor([&] { return Settings().targetEpsg.code == 32647; }));
  watcher.stop();
  WidgetOf(0)->close();

  Open({}, true);
  EXPECT_EQ(Combo(IDC_TO)->currentText().left(11), QStringLiteral("EPSG:32647 "));
  EXPECT_EQ(Settings().targetEpsg.code, 32647);
  EXPECT_EQ(Combo(IDC_FROM)->count(), Combo(IDC_TO)->count());
}

}  // namespace
