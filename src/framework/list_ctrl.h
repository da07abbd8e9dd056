#pragma once
// CListCtrl: a report-mode list (header and rows of text cells) over a compact
// row store. Texts are Latin-1 bytes. Appending a row (InsertItem at the end, then
// SetItemText on it) costs amortised constant time: the view learns of appended
// rows in one batch when control returns to the event loop, or at SetRedraw(true).

#include <string>
#include <string_view>

#include "framework/win_types.h"
#include "framework/wnd.h"

// How a row stands out from the others.
enum class ListItemMark { kNone, kWarning };

// Rows kept elsewhere (an owner-data list): the list asks for the texts of the cells
// it shows when it shows them, and keeps none of them. Called on the window's thread.
class ListItemSource {
 public:
  virtual ~ListItemSource() = default;
  virtual int ItemCount() const = 0;
  // The bytes of a cell; valid until the next call.
  virtual std::string_view ItemText(int row, int column) = 0;
  // Whether the bytes are UTF-8; else each byte is one Latin-1 character.
  virtual bool TextIsUtf8() const { return false; }
  virtual ListItemMark ItemMark(int /*row*/) { return ListItemMark::kNone; }
};

class CListCtrl : public CWnd {
 public:
  // LVS_EX_* flags; returns the previous ones.
  unsigned SetExtendedStyle(unsigned exStyle);
  unsigned GetExtendedStyle() const;

  // Inserts a column before column `column` (or at the end); width in pixels.
  // Returns the new column's index, -1 on failure.
  int InsertColumn(int column, const std::string& heading, int format = LVCFMT_LEFT,
                   int width = -1);
  int GetColumnCount() const;
  bool SetColumnHeading(int column, const std::string& heading);
  bool SetColumnWidth(int column, int width);  // pixels

  // Shows the rows of `source` in place of the list's own (nullptr: its own again),
  // and again after the source's rows changed. The source must stay until replaced
  // or the window goes. GetItemText and GetItemCount then answer from the source.
  void SetItemSource(ListItemSource* source);

  // Inserts a row at `row` (at the end when row is past it) with `text` in column 0.
  // Returns the new row's index, -1 on failure.
  int InsertItem(int row, const std::string& text);
  bool SetItemText(int row, int column, const std::string& text);
  std::string GetItemText(int row, int column) const;
  int GetItemCount() const;
  bool DeleteAllItems();

  // The row after `start` (-1: from the first) in the state LVNI_FOCUSED asks for: the
  // current row, at most one; -1 for none.
  int GetNextItem(int start, unsigned flags) const;
  // LVIS_FOCUSED makes the row the current one, LVIS_SELECTED selects it (alone); only
  // the states in `mask` are set.
  bool SetItemState(int row, unsigned state, unsigned mask);
  // Scrolls the list so that the row shows.
  bool EnsureVisible(int row, bool partialOK);

  // SetRedraw(false) holds back painting and row announcements for a long batch;
  // SetRedraw(true) shows everything at once.
  void SetRedraw(bool redraw = true);
};
