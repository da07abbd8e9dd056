// Measures Convert in the main window on a large file: the time from the click to
// the end of the run (output written, every record indexed for the list), the time
// for the list view to take the rows in and show its last page (read back from the
// files), and the memory of the process. The window, its map shown, is painted every
// 50 ms throughout, as a screen would have it painted; the longest wait between two
// paints tells whether it stayed live. The map is timed too: drawing every point, and
// drawing them again zoomed in a notch.
//   QT_QPA_PLATFORM=offscreen window_convert_bench [RECORDS]    default 1000000
// bench/window.sh runs it for a million and ten million records.
// The file is made in a temporary folder: WGS84 points around Pulau Pinang (the
// default job), every fourth with two extra fields. With TANJOVA_CONVERT naming the
// command line's program, the same job is then run by it on the same file, timed, and
// its output compared with the window's byte for byte.

#include <sys/resource.h>

#include <QApplication>
#include <QProcess>
#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <QWheelEvent>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "app/resource.h"
#include "app/tanjova_app.h"
#include "app/tanjova_dlg.h"

using namespace tanjova;

namespace {

// Resident memory of this process now, MiB (Linux).
double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return -1;
}

double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void WritePoints(const std::filesystem::path& path, long records) {
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::ofstream out(path, std::ios::binary);
  char line[128];
  for (long i = 1; i <= records; ++i) {
    const int n = std::snprintf(line, sizeof line, "PP%ld,%.9f,%.9f,%.3f%s\n", i,
                                100.15 + 0.4 * unit(random), 5.1 + 0.45 * unit(random),
                                800 * unit(random), i % 4 == 0 ? ",pillar,concrete" : "");
    out.write(line, n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const long records = argc > 1 ? std::atol(argv[1]) : 1000000;
  CTanjovaApp app;

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("tanjova-window-bench-" + std::to_string(QCoreApplication::applicationPid()));
  std::filesystem::create_directories(dir);
  // The window's profile in the bench's own folder: the defaults, and nothing of the
  // user's kept settings.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromStdString((dir / "profile").string()));
  const std::filesystem::path input = dir / "points.csv";
  WritePoints(input, records);

  CTanjovaDlg dialog;
  dialog.Create();
  QApplication::processEvents();
  auto* view = qobject_cast<QTableView*>(dialog.GetDlgItem(IDC_RECORDS)->GetQtWidget());
  SetFileDialogHook(
      [&](const CFileDialog&) -> std::optional<std::string> { return input.string(); });
  qobject_cast<QPushButton*>(dialog.GetDlgItem(IDC_BROWSE)->GetQtWidget())->click();
  SetFileDialogHook(nullptr);
  QApplication::processEvents();
  qobject_cast<QAbstractButton*>(dialog.GetDlgItem(IDC_SHOW_MAP)->GetQtWidget())->click();
  const double before = ResidentMiB();

  // Painted every 50 ms while the conversion runs; the longest gap between paints.
  QWidget* window = dialog.GetQtWidget();
  int paints = 0;
  double longestGap = 0;
  auto lastPaint = std::chrono::steady_clock::now();
  QTimer painter;
  painter.setInterval(50);
  QObject::connect(&painter, &QTimer::timeout, [&] {
    window->repaint();
    ++paints;
    longestGap = std::max(longestGap, SecondsSince(lastPaint));
    lastPaint = std::chrono::steady_clock::now();
  });

  auto start = std::chrono::steady_clock::now();
  painter.start();
  qobject_cast<QPushButton*>(dialog.GetDlgItem(IDC_CONVERT)->GetQtWidget())->click();
  while (dialog.IsConverting()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  const double converting = SecondsSince(start);
  painter.stop();
  start = std::chrono::steady_clock::now();
  QApplication::processEvents();
  view->scrollToBottom();
  view->repaint();
  const double showing = SecondsSince(start);

  // The map, shown beside the list since before Convert: drawn, then zoomed in a notch
  // at its middle.
  QApplication::processEvents();
  QWidget* map = dialog.GetDlgItem(IDC_MAP)->GetQtWidget();
  start = std::chrono::steady_clock::now();
  map->repaint();
  const double mapping = SecondsSince(start);
  const QPointF middle(map->width() / 2.0, map->height() / 2.0);
  QWheelEvent wheel(middle, map->mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  start = std::chrono::steady_clock::now();
  QApplication::sendEvent(map, &wheel);
  map->repaint();
  const double zooming = SecondsSince(start);
  const double after = ResidentMiB();

  const int listed = view->model()->rowCount();
  const auto outputBytes = std::filesystem::file_size(dir / "points-cas.csv");
  std::printf("records %ld, listed %d, output %.1f MB\n", records, listed, outputBytes / 1e6);
  std::printf("Convert (read, convert, index, write): %.3f s\n", converting);
  std::printf("list view takes the rows and shows the last page: %.3f s\n", showing);
  std::printf("total: %.3f s\n", converting + showing);
  std::printf("window painted %d times during Convert, longest gap between paints %.3f s\n",
              paints, longestGap);
  std::printf("map draws every point: %.3f s; zoomed a notch and drawn again: %.3f s\n", mapping,
              zooming);
  std::printf("resident memory: %.0f MiB before Convert, %.0f MiB after, peak %.0f MiB\n", before,
              after, PeakResidentMiB());
  // What the window is held to: a peak of 80 MiB for a million records (converted in
  // under 2 s) and of 400 MiB for ten million.
  std::printf("targets: 1,000,000 records in under 2 s and 80 MiB; 10,000,000 in 400 MiB\n");
  dialog.DestroyWindow();

  // The command line's run of the same job (the window's defaults are the program's).
  bool sameOutput = true;
  if (const char* program = std::getenv("TANJOVA_CONVERT")) {
    const std::filesystem::path windowOutput = dir / "points-cas.window.csv";
    std::filesystem::rename(dir / "points-cas.csv", windowOutput);
    start = std::chrono::steady_clock::now();
    const int status = QProcess::execute(QString::fromLocal8Bit(program),
                                         {QString::fromStdString(input.string())});
    const double commandLine = SecondsSince(start);
    std::ifstream a(windowOutput, std::ios::binary), b(dir / "points-cas.csv", std::ios::binary);
    sameOutput = status == 0 && std::equal(std::istreambuf_iterator<char>(a), {},
                                           std::istreambuf_iterator<char>(b), {});
    std::printf("command line on the same file: %.3f s (exit %d); window / command line: %.2f; "
                "outputs %s\n",
                commandLine, status, converting / commandLine,
                sameOutput ? "the same" : "DIFFER");
  }
  std::filesystem::remove_all(dir);
  return listed == records && sameOutput ? 0 : 1;
}
