#pragma once
// The table model behind CListCtrl: column headings plus the compact row store.
// Rows appended at the end are announced to the view in one batch (a queued call,
// or SetHeld(false)), so a million appends cost a million cheap stores and one
// rowsInserted instead of a million signals.

#include <QAbstractTableModel>
#include <QString>
#include <string_view>
#include <vector>

#include "framework/list_ctrl.h"
#include "framework/list_rows.h"

namespace framework_detail {

class ListModel : public QAbstractTableModel {
 public:
  explicit ListModel(QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  int InsertColumn(int column, const QString& heading, int format);
  // Returns the row's index, -1 for a negative row.
  int InsertRow(int row, std::string_view text);
  bool SetText(int row, int column, std::string_view text);
  std::string_view Text(int row, int column) const;
  int StoredRowCount() const { return static_cast<int>(m_rows.RowCount()); }
  // The rows shown: the source's, or the stored ones.
  int ItemCount() const { return m_source ? m_source->ItemCount() : StoredRowCount(); }
  void Clear();
  bool SetHeading(int column, const QString& heading);
  // Shows the rows of `source` instead of the stored ones (nullptr: those again).
  void SetSource(ListItemSource* source);

  // While held, appended rows are not announced; releasing announces them at once.
  void SetHeld(bool held);
  // Tells the view about every appended row now.
  void AnnounceAppendedRows();

  const ListRows& Rows() const { return m_rows; }

 private:
  struct Column {
    QString heading;
    int format;
  };
  void ScheduleAnnouncement();
  int StoreColumns() const;

  std::vector<Column> m_columns;
  ListItemSource* m_source = nullptr;
  ListRows m_rows;
  int m_announced = 0;  // rows the view knows of
  bool m_scheduled = false;
  bool m_held = false;
};

}  // namespace framework_detail
