#pragma once
// The list's rows, stored compactly: the bytes of every cell live one after the other
// in a single arena, and each cell is eight bytes of offset and length. A million
// rows of five short cells take a few tens of megabytes. Layer-internal.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ListRows {
 public:
  // A cell holds at most this many bytes; a longer text is cut there.
  static constexpr std::size_t kMaxCellBytes = (std::size_t{1} << 24) - 1;

  // Changes the number of columns; cells of existing rows are kept up to the new count.
  void SetColumnCount(int columns);
  // Inserts an empty column before `column`.
  void InsertColumn(int column);
  int ColumnCount() const { return m_columns; }
  std::size_t RowCount() const { return m_columns == 0 ? 0 : m_cells.size() / m_columns; }

  // Inserts an empty row before `row` (row <= RowCount()).
  void InsertRow(std::size_t row);
  void SetText(std::size_t row, int column, std::string_view text);
  std::string_view Text(std::size_t row, int column) const;
  // Removes every row and gives the memory back.
  void Clear();

  // Bytes held (capacity, not size), for measurements.
  std::size_t MemoryBytes() const;

 private:
  struct Cell {
    std::uint64_t offset : 40;
    std::uint64_t length : 24;
  };
  static_assert(sizeof(Cell) == 8);

  Cell& At(std::size_t row, int column) { return m_cells[row * m_columns + column]; }
  const Cell& At(std::size_t row, int column) const { return m_cells[row * m_columns + column]; }
  void CompactIfWasteful();

  int m_columns = 1;
  std::vector<Cell> m_cells;  // row-major, m_columns per row
  std::string m_bytes;        // the arena
  std::size_t m_garbage = 0;  // arena bytes no cell refers to any more
};
