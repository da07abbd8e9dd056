/*
 * Serves a list's rows to a Qt view, either from a ListItemSource or from the compact row store.
 * m_announced counts the stored rows the view has been told of. Rows appended at the end are
 * stored at once but only announced later, by one queued call. Inserting in the middle, adding a
 * column or releasing a hold first announces anything still pending, so the view's row numbers
 * match the store before the next begin/end pair.
 */
#include "framework/qt/list_model.h"

#include <QColor>
#include <QMetaObject>
#include <algorithm>

#include "framework/qt/text.h"
#include "framework/win_types.h"

namespace framework_detail {

namespace {

// Rows marked with a warning are written in this colour (dark amber).
constexpr QRgb kWarningTextColor = 0xA05A00;

// Only the two lowest bits of the format count. Anything there other than LVCFMT_RIGHT or
// LVCFMT_CENTER is left-aligned.
Qt::Alignment AlignmentOf(int format) {
  switch (format & 3) {
    case LVCFMT_RIGHT:
      return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

ListModel::ListModel(QObject* parent) : QAbstractTableModel(parent) {}

int ListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // Without a source this reports announced rows, not stored ones, so pending appends stay
  // invisible until announced.
  return m_source ? m_source->ItemCount() : m_announced;
}

int ListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole) {
    const std::string_view text = Text(index.row(), index.column());
    // Stored texts are always read as Latin-1; a source may choose UTF-8.
    if (m_source && m_source->TextIsUtf8()) {
      return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    return FromLatin1(text);
  }
  if (role == Qt::ForegroundRole && m_source &&
      m_source->ItemMark(index.row()) == ListItemMark::kWarning) {
    return QColor(kWarningTextColor);
  }
  if (role == Qt::TextAlignmentRole) {
    // The first column is always left-aligned, whatever its format says.
    const int format = index.column() == 0 ? LVCFMT_LEFT : m_columns[index.column()].format;
    return QVariant::fromValue(AlignmentOf(format));
  }
  return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 ||
      section >= static_cast<int>(m_columns.size())) {
    return {};
  }
  if (role == Qt::DisplayRole) return m_columns[section].heading;
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(AlignmentOf(m_columns[section].format));
  }
  return {};
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Never below 1, so texts can be stored in column 0 before any heading exists.
int ListModel::StoreColumns() const { return std::max<int>(1, static_cast<int>(m_columns.size())); }

int ListModel::InsertColumn(int column, const QString& heading, int format) {
  if (column < 0) return -1;
  const int count = static_cast<int>(m_columns.size());
  column = std::min(column, count);
  // Flushes pending rows first, so the view's row count agrees with the store during the column
  // change.
  AnnounceAppendedRows();
  beginInsertColumns(QModelIndex(), column, column);
  // Item texts stored before the first heading already sit in column 0.
  if (count + 1 > m_rows.ColumnCount()) m_rows.InsertColumn(column);
  m_columns.insert(m_columns.begin() + column, Column{heading, format});
  endInsertColumns();
  return column;
}

int ListModel::InsertRow(int row, std::string_view text) {
  if (row < 0) return -1;
  const int count = StoredRowCount();
  // A row at or past the end is appended instead: asking for row 1000 in a 5-row store stores and
  // returns row 5, announced later.
  if (row >= count) {
    m_rows.InsertRow(static_cast<std::size_t>(count));
    m_rows.SetText(static_cast<std::size_t>(count), 0, text);
    ScheduleAnnouncement();
    return count;
  }
  AnnounceAppendedRows();
  beginInsertRows(QModelIndex(), row, row);
  m_rows.InsertRow(static_cast<std::size_t>(row));
  m_rows.SetText(static_cast<std::size_t>(row), 0, text);
  // The new row lies inside the announced range, so that range grows by one.
  ++m_announced;
  endInsertRows();
  return row;
}

bool ListModel::SetText(int row, int column, std::string_view text) {
  if (row < 0 || row >= StoredRowCount() || column < 0 || column >= StoreColumns()) return false;
  m_rows.SetText(static_cast<std::size_t>(row), column, text);
  // Rows not yet announced emit nothing; the view reads their text when they are announced.
  if (row < m_announced) {
    const QModelIndex cell = index(row, column);
    Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole});
  }
  return true;
}

std::string_view ListModel::Text(int row, int column) const {
  if (m_source) {
    // With a source, columns are checked against the headings; otherwise against the store's
    // columns.
    if (row < 0 || row >= m_source->ItemCount() || column < 0 || column >= columnCount()) return {};
    return m_source->ItemText(row, column);
  }
  if (row < 0 || row >= StoredRowCount() || column < 0 || column >= m_rows.ColumnCount()) return {};
  return m_rows.Text(static_cast<std::size_t>(row), column);
}

// Only rows are dropped; headings stay.
void ListModel::Clear() {
  beginResetModel();
  m_rows.Clear();
  m_announced = 0;
  endResetModel();
}

bool ListModel::SetHeading(int column, const QString& heading) {
  if (column < 0 || column >= columnCount()) return false;
  m_columns[column].heading = heading;
  Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
  return true;
}

// Stored rows and m_announced are left alone, so dropping the source shows them again.
void ListModel::SetSource(ListItemSource* source) {
  beginResetModel();
  m_source = source;
  endResetModel();
}

void ListModel::SetHeld(bool held) {
  m_held = held;
  if (!held) AnnounceAppendedRows();
}

void ListModel::AnnounceAppendedRows() {
  const int count = StoredRowCount();
  if (m_announced >= count) return;
  // Announces every pending row in one signal: with 10 announced and 1010 stored, rows 10 to 1009.
  beginInsertRows(QModelIndex(), m_announced, count - 1);
  m_announced = count;
  endInsertRows();
}

void ListModel::ScheduleAnnouncement() {
  // At most one queued call is ever pending, and none is queued while held.
  if (m_scheduled || m_held) return;
  m_scheduled = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_scheduled = false;
        // Rechecks the hold, which may have begun after the call was queued.
        if (!m_held) AnnounceAppendedRows();
      },
      Qt::QueuedConnection);
}

}  // namespace framework_detail
