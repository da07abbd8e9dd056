#pragma once
// The record list's rows read back from the point files when the list shows them:
// row r is the input line at the index's offset r, cut into the configured fields
// as the job cuts it, and after a conversion the converted X and Y of the output
// line at output offset r, as written. Nothing of the files is kept but the line
// last read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/record_index.h"
#include "framework/list_ctrl.h"

namespace tanjova {

// The list's columns, in order.
enum RecordListColumn {
  kIdListColumn,
  kXListColumn,
  kYListColumn,
  kZListColumn,
  kConvertedXListColumn,
  kConvertedYListColumn,
  kFieldsListColumn,  // the fifth and later fields joined with ","
  kRecordListColumns
};

// Field numbers (from 1) of the input's identifier, X, Y and Z.
struct RecordFieldNumbers {
  int id, x, y, z;
};

class RecordFileRows final : public ListItemSource {
 public:
  // `outputPath` empty: a preview, whose converted columns stay empty.
  RecordFileRows(const std::string& inputPath, const std::string& outputPath,
                 RecordFieldNumbers fields, bool utf8, RecordIndex index);
  ~RecordFileRows() override;
  RecordFileRows(const RecordFileRows&) = delete;
  RecordFileRows& operator=(const RecordFileRows&) = delete;

  int ItemCount() const override;
  std::string_view ItemText(int row, int column) override;
  bool TextIsUtf8() const override { return utf8_; }
  ListItemMark ItemMark(int row) override;
  bool Suspect(std::size_t record) const {
    return record < index_.Size() && index_.Suspect(record);
  }
  bool AnySuspect() const { return index_.SuspectCount() > 0; }

 private:
  void Load(int row);

  int input_ = -1;  // file descriptors
  int output_ = -1;
  RecordFieldNumbers fields_;
  bool utf8_;
  RecordIndex index_;
  int loaded_ = -1;  // the row whose lines are held
  std::string inputLine_, outputLine_, extra_;
  std::vector<std::string_view> inputFields_, outputFields_;
};

}  // namespace tanjova
