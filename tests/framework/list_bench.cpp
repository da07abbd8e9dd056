// Measures the report list with a million rows of five cells, appended through
// CListCtrl as the conversion appends them: time to store, time for the view to take
// them in, time to scroll to the end and paint, and the memory they use.
//   QT_QPA_PLATFORM=offscreen framework_list_bench [rows]

#include <QApplication>
#include <QTableView>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "demo_dialog.h"
#include "framework/list_rows.h"

namespace {

// Resident memory of this process, kB (Linux).
long ResidentKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
  }
  return -1;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
  DemoDialog dialog;
  dialog.Create();
  QApplication::processEvents();
  const long before = ResidentKb("VmRSS:");

  // The cell texts of one row, made the same way for the timed run and for the run
  // that measures the making alone.
  struct Row {
    char cells[4][24];
    std::size_t lengths[4];
  } texts;
  auto makeRow = [&texts](int row) {
    const double values[2] = {101.0 + row * 1e-6, 3.0 + row * 1e-6};
    texts.cells[0][0] = 'P';
    texts.lengths[0] =
        std::to_chars(texts.cells[0] + 1, texts.cells[0] + 24, row).ptr - texts.cells[0];
    for (int i = 0; i < 2; ++i) {
      texts.lengths[i + 1] = std::to_chars(texts.cells[i + 1], texts.cells[i + 1] + 24, values[i],
                                           std::chars_format::fixed, 7)
                                 .ptr -
                             texts.cells[i + 1];
    }
    texts.lengths[3] =
        std::to_chars(texts.cells[3], texts.cells[3] + 24, row % 500).ptr - texts.cells[3];
  };
  auto cell = [&texts](int i) { return std::string(texts.cells[i], texts.lengths[i]); };

  auto start = std::chrono::steady_clock::now();
  std::size_t made = 0;
  for (int row = 0; row < rows; ++row) {
    makeRow(row);
    for (int i = 0; i < 4; ++i) made += cell(i).size();
  }
  const double making = SecondsSince(start);

  start = std::chrono::steady_clock::now();
  for (int row = 0; row < rows; ++row) {
    makeRow(row);
    dialog.list.InsertItem(row, cell(0));
    for (int i = 1; i < 4; ++i) dialog.list.SetItemText(row, i, cell(i));
    if (row % 4 == 0) dialog.list.SetItemText(row, 4, "pillar,concrete");
  }
  const double stored = SecondsSince(start);
  start = std::chrono::steady_clock::now();
  QApplication::processEvents();
  const double announced = SecondsSince(start);
  start = std::chrono::steady_clock::now();
  auto* view = qobject_cast<QTableView*>(dialog.list.GetQtWidget());
  view->scrollToBottom();
  view->viewport()->repaint();
  QApplication::processEvents();
  const double painted = SecondsSince(start);
  const long after = ResidentKb("VmRSS:");

  std::printf("rows: %d of 5 cells\n", dialog.list.GetItemCount());
  std::printf("making the cell texts alone: %.3f s (%zu bytes)\n", making, made);
  std::printf("making them and storing them (InsertItem + SetItemText): %.3f s\n", stored);
  std::printf("view takes them in (one rowsInserted): %.3f s\n", announced);
  std::printf("scroll to the end and paint: %.3f s\n", painted);
  std::printf("resident memory: %.1f MB before, %.1f MB after (+%.1f MB), peak %.1f MB\n",
              before / 1024.0, after / 1024.0, (after - before) / 1024.0,
              ResidentKb("VmHWM:") / 1024.0);
  return 0;
}
