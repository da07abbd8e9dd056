// The list's buttons: Next suspect jumps to the next row the job warned of, Explain
// shows the steps of the pair as the command line's --explain prints them.

#include "window_support.h"

#include <QScrollBar>

namespace {

using WindowList = WindowTest;

// The list's current row, -1 for none.
int CurrentRow(QTableView* view) {
  return view->currentIndex().isValid() ? view->currentIndex().row() : -1;
}

// Next suspect is on only when the list holds a row the job warned of; each press makes
// the next such row the current one, scrolled into view, and wraps after the last.
TEST_F(WindowList, NextSuspectJumpsToTheNextAmberRow) {
  Open();
  std::string points;
  const std::vector<int> suspect = {1, 3, 4000};
  for (int row = 0; row < 5000; ++row) {
    const bool bad = std::find(suspect.begin(), suspect.end(), row) != suspect.end();
    points += "P" + std::to_string(row) + (bad ? ",abc,5.4,1\n" : ",100.3,5.4,1\n");
  }
  Browse(WriteFile("points.csv", points));
  EXPECT_FALSE(Button(IDC_NEXT_SUSPECT)->isEnabled()) << "a preview marks nothing";
  Convert();
  ASSERT_TRUE(Button(IDC_NEXT_SUSPECT)->isEnabled());
  QTableView* view = ListView();
  std::vector<int> visited;
  for (int press = 0; press < 4; ++press) {
    Click(IDC_NEXT_SUSPECT);
    QApplication::processEvents();
    visited.push_back(CurrentRow(view));
    const QRect shown = view->visualRect(view->model()->index(CurrentRow(view), 0));
    EXPECT_TRUE(view->viewport()->rect().intersects(shown)) << "row " << CurrentRow(view);
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 3, 4000, 1}));

  // From a row the user chose, the next suspect after it.
  view->setCurrentIndex(view->model()->index(2, 0));
  Click(IDC_NEXT_SUSPECT);
  EXPECT_EQ(CurrentRow(view), 3);

  Browse(WriteFile("good.csv", "P1,100.3,5.4,1\n"));
  Convert();
  EXPECT_FALSE(Button(IDC_NEXT_SUSPECT)->isEnabled()) << "nothing to jump to";
}

// Explain shows, in Result, the lines --explain prints for the pair, zone and year shown.
TEST_F(WindowList, ExplainShowsTheStepsAsTheCommandLinePrintsThem) {
  struct Case {
    int from, to, zone, datum;  // list entries; -1: as the window starts
    const char* arguments;
  };
  const Case cases[] = {
      {6, 1, -1, 1, ""},
      {6, 1, 0, 0, "-n Johor -d 2000"},
      {5, 0, 0, -1, "-f 'RSO Geocentric for Peninsular' -t 'Cassini-Soldner(Old)' -n Johor"},
      {3, 6, -1, -1, "-f MRT48 -t WGS84"},
      {6, kSystemCount, -1, -1, "-t EPSG:3377"},
  };
  for (const Case& c : cases) {
    Open();
    Choose(IDC_FROM, c.from);
    Choose(IDC_TO, c.to);
    if (c.zone >= 0) Choose(IDC_NEGERI, c.zone);
    if (c.datum >= 0) Choose(IDC_DATUM, c.datum);
    Click(IDC_EXPLAIN);
    std::string expected = CommandLineOutput(std::string("--explain ") + c.arguments);
    std::erase(expected, '\r');
    while (!expected.empty() && expected.back() == '\n') expected.pop_back();
    ASSERT_FALSE(expected.empty()) << c.arguments;
    EXPECT_EQ(Shown(IDC_RESULT), expected) << c.arguments;
  }
}

}  // namespace
