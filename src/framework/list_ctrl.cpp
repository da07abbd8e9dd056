/*
 * Implements CListCtrl over the QTableView that serves as the window's Qt widget and the ListModel
 * set on that view. Each call first looks up the view, and through the view's model() the model.
 * When either is missing, the call returns a failure value: 0, -1, false or an empty string. Rows,
 * texts and column headings go to the model. Column widths, scrolling, focus and selection go to
 * the view, its header and its selection model. The extended style mask is stored on the view
 * itself, so it reads back unchanged.
 */
#include "framework/list_ctrl.h"

#include <QHeaderView>
#include <QTableView>
#include <QVariant>

#include "framework/qt/list_model.h"
#include "framework/qt/text.h"

using namespace framework_detail;

namespace {

// Dynamic property holding the whole LVS_EX_* mask, including bits that have no visible effect
// here.
constexpr char kExtendedStyleProperty[] = "framework_exStyle";

QTableView* View(QWidget* widget) { return qobject_cast<QTableView*>(widget); }

// Null when the widget is not a table view or its model is not a ListModel; dynamic_cast is used
// because model() is only typed as the abstract item model.
ListModel* Model(QWidget* widget) {
  QTableView* view = View(widget);
  return view ? dynamic_cast<ListModel*>(view->model()) : nullptr;
}

}  // namespace

unsigned CListCtrl::SetExtendedStyle(unsigned exStyle) {
  QTableView* view = View(GetQtWidget());
  if (!view) return 0;
  // Read before the property is overwritten so that the old mask is returned; before the first
  // set, the missing property converts to 0.
  const unsigned previous = GetExtendedStyle();
  view->setProperty(kExtendedStyleProperty, exStyle);
  view->setShowGrid((exStyle & LVS_EX_GRIDLINES) != 0);
  view->setSelectionBehavior((exStyle & LVS_EX_FULLROWSELECT) ? QAbstractItemView::SelectRows
                                                              : QAbstractItemView::SelectItems);
  // One-click activation only changes how a click activates an item, which this
  // window does not act on; the flag is kept so that it reads back.
  return previous;
}

unsigned CListCtrl::GetExtendedStyle() const {
  const QTableView* view = View(GetQtWidget());
  return view ? view->property(kExtendedStyleProperty).toUInt() : 0;
}

int CListCtrl::InsertColumn(int column, const std::string& heading, int format, int width) {
  ListModel* model = Model(GetQtWidget());
  if (!model) return -1;
  const int index = model->InsertColumn(column, FromLatin1(heading), format);
  // The default width of -1 keeps the header's default section size; View cannot be null here
  // because Model already found the view through it.
  if (index >= 0 && width >= 0)
    View(GetQtWidget())->horizontalHeader()->resizeSection(index, width);
  return index;
}

int CListCtrl::GetColumnCount() const {
  const ListModel* model = Model(GetQtWidget());
  return model ? model->columnCount() : 0;
}

bool CListCtrl::SetColumnHeading(int column, const std::string& heading) {
  ListModel* model = Model(GetQtWidget());
  return model && model->SetHeading(column, FromLatin1(heading));
}

bool CListCtrl::SetColumnWidth(int column, int width) {
  QTableView* view = View(GetQtWidget());
  // A column outside 0..GetColumnCount()-1 is refused without touching the header.
  if (!view || column < 0 || column >= GetColumnCount()) return false;
  view->horizontalHeader()->resizeSection(column, width);
  return true;
}

void CListCtrl::SetItemSource(ListItemSource* source) {
  if (ListModel* model = Model(GetQtWidget())) model->SetSource(source);
}

int CListCtrl::InsertItem(int row, const std::string& text) {
  ListModel* model = Model(GetQtWidget());
  return model ? model->InsertRow(row, text) : -1;
}

bool CListCtrl::SetItemText(int row, int column, const std::string& text) {
  ListModel* model = Model(GetQtWidget());
  return model && model->SetText(row, column, text);
}

std::string CListCtrl::GetItemText(int row, int column) const {
  const ListModel* model = Model(GetQtWidget());
  // With no model, every cell reads as an empty text.
  return model ? std::string(model->Text(row, column)) : std::string();
}

int CListCtrl::GetItemCount() const {
  const ListModel* model = Model(GetQtWidget());
  return model ? model->ItemCount() : 0;
}

bool CListCtrl::DeleteAllItems() {
  ListModel* model = Model(GetQtWidget());
  if (!model) return false;
  model->Clear();
  return true;
}

int CListCtrl::GetNextItem(int start, unsigned flags) const {
  const QTableView* view = View(GetQtWidget());
  // Only LVNI_FOCUSED is answered; flags without it always give -1.
  if (!view || !(flags & LVNI_FOCUSED)) return -1;
  const QModelIndex current = view->currentIndex();
  // At most one row is current, so with current row 5: start -1 or 4 gives 5, while start 5 or
  // later gives -1.
  return current.isValid() && current.row() > start ? current.row() : -1;
}

bool CListCtrl::SetItemState(int row, unsigned state, unsigned mask) {
  QTableView* view = View(GetQtWidget());
  if (!view || row < 0 || row >= GetItemCount()) return false;
  const QModelIndex index = view->model()->index(row, 0);
  // NoUpdate makes the row current without changing the selection; a mask with LVIS_FOCUSED but
  // the state bit clear leaves the current row as it was.
  if (mask & LVIS_FOCUSED && state & LVIS_FOCUSED) {
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  }
  // ClearAndSelect with Rows makes this the only selected row across all its columns; clearing the
  // state deselects just this row.
  if (mask & LVIS_SELECTED) {
    view->selectionModel()->select(index, (state & LVIS_SELECTED)
                                              ? QItemSelectionModel::ClearAndSelect |
                                                    QItemSelectionModel::Rows
                                              : QItemSelectionModel::Deselect |
                                                    QItemSelectionModel::Rows);
  }
  return true;
}

bool CListCtrl::EnsureVisible(int row, bool partialOK) {
  QTableView* view = View(GetQtWidget());
  if (!view || row < 0 || row >= GetItemCount()) return false;
  // partialOK scrolls only as far as needed; otherwise the row is centred.
  view->scrollTo(view->model()->index(row, 0), partialOK ? QAbstractItemView::EnsureVisible
                                                         : QAbstractItemView::PositionAtCenter);
  return true;
}

void CListCtrl::SetRedraw(bool redraw) {
  QTableView* view = View(GetQtWidget());
  if (!view) return;
  // Releasing the model's hold before updates are re-enabled lets the held-back rows be announced
  // before the single repaint; holding it while updates are off keeps row announcements back
  // during a batch.
  Model(view)->SetHeld(!redraw);
  view->setUpdatesEnabled(redraw);
}
