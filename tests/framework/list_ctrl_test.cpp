// The report list: columns, rows of Latin-1 cells over the compact store, batched
// announcements to the view, and a million rows.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>

#include "framework/list_rows.h"
#include "test_support.h"

namespace {

// Every test reaches the model through this view, so it expects the list's Qt widget to be a
// QTableView; qobject_cast yields null for any other widget.
QTableView* ViewOf(CListCtrl& list) { return qobject_cast<QTableView*>(list.GetQtWidget()); }

TEST(ListCtrl, ColumnsAndExtendedStyles) {
  auto dialog = ShowDialog(std::make_unique<DemoDialog>());
  CListCtrl& list = dialog->list;
  QTableView* view = ViewOf(list);
  QAbstractItemModel* model = view->model();
  ASSERT_EQ(list.GetColumnCount(), 5);
  const char* headings[] = {"ID", "X(Long)", "Y(Lat)", "Z(h)", "Fields"};
  const int widths[] = {100, 100, 100, 100, 1000};
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString().toStdString(), headings[c]);
    EXPECT_EQ(view->horizontalHeader()->sectionSize(c), widths[c]);
    EXPECT_EQ(model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
  }
  // The demo dialog's extended style must turn on the grid and whole-row selection.
  // SetExtendedStyle returns the previous style, so setting 0 hands back 0x61 and turns both off.
  EXPECT_EQ(list.GetExtendedStyle(), 0x61u);
  EXPECT_TRUE(view->showGrid());
  EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(list.SetExtendedStyle(0), 0x61u);
  EXPECT_FALSE(view->showGrid());
  EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectItems);
  // With five columns, index 9 is clamped to the end: the new column lands at index 5, and its
  // LVCFMT_RIGHT shows as right alignment in the header.
  EXPECT_EQ(list.InsertColumn(9, "Right", LVCFMT_RIGHT, 50), 5) << "past the end appends";
  EXPECT_EQ(model->headerData(5, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignHorizontal_Mask,
            Qt::AlignRight);
}

TEST(ListCtrl, RowsHoldLatinOneCellsAndInsertWhereAsked) {
  auto dialog = ShowDialog(std::make_unique<DemoDialog>());
  CListCtrl& list = dialog->list;
  // Trace: P2 at 0 gives [P2], P3 at 5 appends to give [P2,P3], and P1 at 0 gives [P1,P2,P3]. A
  // negative index is refused with -1 and inserts nothing.
  EXPECT_EQ(list.InsertItem(0, "P2"), 0);
  EXPECT_EQ(list.InsertItem(5, "P3"), 1) << "past the end appends";
  EXPECT_EQ(list.InsertItem(0, "P1"), 0) << "in front shifts the others down";
  EXPECT_EQ(list.InsertItem(-1, "bad"), -1);
  // Bytes 0xB0 and 0xFF are stored as single Latin-1 bytes; the model later shows each as one
  // character, U+00B0 and U+00FF.
  EXPECT_TRUE(list.SetItemText(0, 4, "5\xB0 30',\xFF"));
  EXPECT_TRUE(list.SetItemText(1, 1, "101.5"));
  // Row 3 and column 5 are both one past the end, so each write is refused with false rather than
  // growing the list.
  EXPECT_FALSE(list.SetItemText(3, 1, "no such row"));
  EXPECT_FALSE(list.SetItemText(0, 5, "no such column"));
  ASSERT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetItemText(0, 0), "P1");
  EXPECT_EQ(list.GetItemText(1, 0), "P2");
  EXPECT_EQ(list.GetItemText(2, 0), "P3");
  EXPECT_EQ(list.GetItemText(0, 4), "5\xB0 30',\xFF");
  EXPECT_EQ(list.GetItemText(1, 1), "101.5");
  // A cell never set and a row that does not exist both read as an empty string, not as an error.
  EXPECT_EQ(list.GetItemText(2, 1), "");
  EXPECT_EQ(list.GetItemText(7, 0), "");

  // A cell rewritten shorter, then longer, reads back exactly.
  list.SetItemText(1, 1, "9");
  EXPECT_EQ(list.GetItemText(1, 1), "9");
  list.SetItemText(1, 1, "101.512345");
  EXPECT_EQ(list.GetItemText(1, 1), "101.512345");

  // The model's row count only follows the list after the event loop announces the pending rows,
  // so this call must come before reading the model.
  QApplication::processEvents();
  QAbstractItemModel* model = ViewOf(list)->model();
  ASSERT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->index(0, 4).data().toString(), QString::fromUtf8("5\u00B0 30',\u00FF"));
  EXPECT_EQ(model->index(1, 1).data().toString(), QStringLiteral("101.512345"));

  // DeleteAllItems reaches the model at once, without waiting for the event loop the way appended
  // rows do.
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(model->rowCount(), 0);
  EXPECT_EQ(list.InsertItem(0, "again"), 0);
}

// Appended rows reach the view in one rowsInserted, when the event loop runs or at
// SetRedraw(true), never one signal per row; cells set on rows the view already
// shows are repainted.
TEST(ListCtrl, AppendedRowsAreAnnouncedInOneBatch) {
  auto dialog = ShowDialog(std::make_unique<DemoDialog>());
  CListCtrl& list = dialog->list;
  QAbstractItemModel* model = ViewOf(list)->model();
  QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
  QSignalSpy changed(model, &QAbstractItemModel::dataChanged);

  // Round 0 relies on the event loop to announce the rows. Round 1 holds redraw off, so even
  // processEvents announces nothing until SetRedraw(true).
  for (int round = 0; round < 2; ++round) {
    const bool heldBack = round == 1;
    list.DeleteAllItems();
    inserted.clear();
    if (heldBack) list.SetRedraw(false);
    for (int row = 0; row < 1000; ++row) {
      list.InsertItem(list.GetItemCount(), Numbered("P", row));
      list.SetItemText(row, 1, std::to_string(row * 2));
    }
    // The list already holds 1000 rows here, yet the model still reports none.
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(model->rowCount(), 0);
    QApplication::processEvents();
    EXPECT_EQ(inserted.count(), heldBack ? 0 : 1);
    if (heldBack) list.SetRedraw(true);
    ASSERT_EQ(inserted.count(), 1);
    // rowsInserted carries the parent, first and last row, so 0 and 999 mean one range covering
    // all 1000 rows.
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(inserted[0][2].toInt(), 999);
    EXPECT_EQ(model->rowCount(), 1000);
    // Row 999's column 1 was set to 999 * 2 = 1998.
    EXPECT_EQ(model->index(999, 1).data().toString(), QStringLiteral("1998"));
  }
  // The 2000 SetItemText calls in the loops hit rows not yet announced and raised no dataChanged;
  // a write to an announced row raises exactly one.
  EXPECT_EQ(changed.count(), 0);
  list.SetItemText(5, 2, "shown");
  EXPECT_EQ(changed.count(), 1);
}

// An owner-data list: the view asks the source for the cells it shows, decodes them
// as the source says, colours marked rows; the list's own rows come back without it.
TEST(ListCtrl, RowsOfASourceAreAskedForWhenShown) {
  // The source serves a million rows made on demand and counts each request in asked. Row 7
  // returns the UTF-8 bytes of "Café".
  struct Source final : ListItemSource {
    bool utf8 = false;
    int asked = 0;
    std::string text;
    int ItemCount() const override { return 1000000; }
    std::string_view ItemText(int row, int column) override {
      ++asked;
      text = row == 7 ? "Caf\xC3\xA9" : "r" + std::to_string(row) + "c" + std::to_string(column);
      return text;
    }
    bool TextIsUtf8() const override { return utf8; }
    ListItemMark ItemMark(int row) override {
      return row == 7 ? ListItemMark::kWarning : ListItemMark::kNone;
    }
  };
  auto dialog = ShowDialog(std::make_unique<DemoDialog>());
  CListCtrl& list = dialog->list;
  list.InsertItem(0, "own");
  Source source;
  list.SetItemSource(&source);
  QAbstractItemModel* model = ViewOf(list)->model();
  // Both counts come from the source, not from the list's one own row.
  EXPECT_EQ(model->rowCount(), 1000000);
  EXPECT_EQ(list.GetItemCount(), 1000000);
  QApplication::processEvents();
  // Fewer than 1000 requests across a million rows shows the view asks only for rows it paints.
  EXPECT_LT(source.asked, 1000) << "only the rows on screen";
  EXPECT_EQ(list.GetItemText(999999, 2), "r999999c2");
  auto shown = [&](int row) { return model->data(model->index(row, 0)).toString(); };
  // Read as Latin-1, bytes C3 and A9 become the two characters U+00C3 and U+00A9, whose UTF-8
  // encoding is C3 83 C2 A9.
  EXPECT_EQ(shown(7), QString::fromUtf8("Caf\xC3\x83\xC2\xA9"))
      << "Latin-1: one byte, one character";
  // TextIsUtf8 is read on each data call, so flipping the flag takes effect without resetting the
  // model.
  source.utf8 = true;
  EXPECT_EQ(shown(7), QString::fromUtf8("Caf\xC3\xA9"));
  // Only row 7 is marked kWarning, so only it gets a foreground colour.
  EXPECT_TRUE(model->data(model->index(7, 0), Qt::ForegroundRole).isValid());
  EXPECT_FALSE(model->data(model->index(6, 0), Qt::ForegroundRole).isValid());

  EXPECT_TRUE(list.SetColumnHeading(1, "Easting"));
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Easting"));
  EXPECT_FALSE(list.SetColumnHeading(99, "None"));

  // Detaching the source brings back the list's own row, which the source had hidden.
  list.SetItemSource(nullptr);
  EXPECT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(list.GetItemText(0, 0), "own");
}

// One cell is rewritten 200000 times at lengths 20 to 59. The store must stay under 4u << 20 =
// 4194304 bytes, and the neighbouring cell must be left intact.
TEST(ListRows, RewritingCellsDoesNotGrowTheStoreWithoutBound) {
  ListRows rows;
  rows.SetColumnCount(2);
  rows.InsertRow(0);
  const std::string other = "kept";
  rows.SetText(0, 0, other);
  for (int i = 0; i < 200000; ++i) {
    rows.SetText(0, 1, std::string(20 + i % 40, static_cast<char>('a' + i % 26)));
  }
  EXPECT_EQ(rows.Text(0, 0), other);
  // For the last write, i = 199999: 199999 % 40 = 39 gives length 59, and 199999 % 26 = 7 gives
  // the letter 'h'.
  EXPECT_EQ(rows.Text(0, 1), std::string(20 + 199999 % 40, static_cast<char>('a' + 199999 % 26)));
  EXPECT_LT(rows.MemoryBytes(), 4u << 20);
}

TEST(ListRows, ColumnsInsertedLaterShiftTheCells) {
  ListRows rows;
  rows.SetColumnCount(2);
  for (std::size_t r = 0; r < 3; ++r) {
    rows.InsertRow(r);
    rows.SetText(r, 0, Numbered("a", r));
    rows.SetText(r, 1, Numbered("b", r));
  }
  // The new empty column goes in at index 1, so the old column 1 moves to index 2.
  rows.InsertColumn(1);
  ASSERT_EQ(rows.ColumnCount(), 3);
  for (std::size_t r = 0; r < 3; ++r) {
    EXPECT_EQ(rows.Text(r, 0), Numbered("a", r));
    EXPECT_EQ(rows.Text(r, 1), "");
    EXPECT_EQ(rows.Text(r, 2), Numbered("b", r));
  }
  // Shrinking to one column keeps column 0's texts.
  rows.SetColumnCount(1);
  EXPECT_EQ(rows.Text(2, 0), "a2");
}

// A million rows of five cells go in through the list's API and come out whole; the
// figures for time and memory come from the list benchmark.
TEST(ListCtrl, AMillionRowsListWhole) {
  auto dialog = ShowDialog(std::make_unique<DemoDialog>());
  CListCtrl& list = dialog->list;
  constexpr int kRows = 1000000;
  for (int row = 0; row < kRows; ++row) {
    const std::string id = Numbered("P", row);
    list.InsertItem(row, id);
    list.SetItemText(row, 1, "101.5000000");
    list.SetItemText(row, 2, "3.5000000");
    list.SetItemText(row, 3, std::to_string(row % 100));
    // Row 999990 (kRows - 10) is a multiple of 10 and has column 4 set; row 999999 is not, so its
    // column 4 reads empty.
    if (row % 10 == 0) list.SetItemText(row, 4, "extra,fields");
  }
  QApplication::processEvents();
  QTableView* view = ViewOf(list);
  ASSERT_EQ(list.GetItemCount(), kRows);
  ASSERT_EQ(view->model()->rowCount(), kRows);
  EXPECT_EQ(list.GetItemText(kRows - 1, 0), "P999999");
  EXPECT_EQ(list.GetItemText(kRows - 10, 4), "extra,fields");
  EXPECT_EQ(list.GetItemText(kRows - 1, 4), "");
  view->scrollToBottom();
  QApplication::processEvents();
  // The point 4 px above the viewport's bottom edge lands on the last visible row. After
  // scrollToBottom that row must be one of the last 50.
  const QModelIndex last = view->indexAt(QPoint(2, view->viewport()->height() - 4));
  EXPECT_GT(last.row(), kRows - 50);
}

}  // namespace
