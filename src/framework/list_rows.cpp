/*
 * Stores a table of text cells as a row-major vector of offset and length pairs into one byte
 * arena. A text that fits its cell's old bytes is written in place; a longer one is appended to
 * the arena. In both cases the bytes no cell uses any more are counted as garbage.
 * CompactIfWasteful rebuilds the arena once garbage is at least half of a large arena. Column
 * changes rebuild the cell vector, and a removed column's bytes are counted as garbage.
 */
#include "framework/list_rows.h"

#include <algorithm>

void ListRows::SetColumnCount(int columns) {
  // At least one column, so RowCount never divides by zero.
  columns = std::max(columns, 1);
  if (columns == m_columns) return;
  const std::size_t rows = RowCount();
  // Rows are counted with the old column count, before m_columns changes. Example: 3 rows of 4
  // columns cut to 2 keep columns 0–1, and the bytes of columns 2–3 become garbage.
  std::vector<Cell> cells(rows * columns, Cell{0, 0});
  const int kept = std::min(columns, m_columns);
  for (std::size_t r = 0; r < rows; ++r) {
    for (int c = 0; c < kept; ++c) cells[r * columns + c] = At(r, c);
    for (int c = kept; c < m_columns; ++c) m_garbage += At(r, c).length;
  }
  m_cells = std::move(cells);
  m_columns = columns;
  CompactIfWasteful();
}

void ListRows::InsertColumn(int column) {
  const int old = m_columns;
  column = std::clamp(column, 0, old);
  const std::size_t rows = RowCount();
  std::vector<Cell> cells(rows * (old + 1), Cell{0, 0});
  for (std::size_t r = 0; r < rows; ++r) {
    // Example: 3 columns with a new one at 1 sends old columns 0, 1, 2 to 0, 2, 3, and column 1
    // starts empty.
    for (int c = 0; c < old; ++c) cells[r * (old + 1) + c + (c >= column ? 1 : 0)] = At(r, c);
  }
  m_cells = std::move(cells);
  m_columns = old + 1;
}

void ListRows::InsertRow(std::size_t row) {
  const auto at =
      m_cells.begin() + static_cast<std::ptrdiff_t>(std::min(row, RowCount()) * m_columns);
  m_cells.insert(at, static_cast<std::size_t>(m_columns), Cell{0, 0});
}

void ListRows::SetText(std::size_t row, int column, std::string_view text) {
  // The cut keeps the length within the 24-bit length field.
  text = text.substr(0, kMaxCellBytes);
  Cell& cell = At(row, column);
  // Example: an old text of 10 bytes replaced by 4 bytes reuses the same spot and adds 6 bytes of
  // garbage.
  if (text.size() <= cell.length) {
    // Fits where the old text was: overwrite in place.
    std::copy(text.begin(), text.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(cell.offset));
    m_garbage += cell.length - text.size();
    cell.length = text.size();
    return;
  }
  m_garbage += cell.length;
  cell.offset = m_bytes.size();
  cell.length = text.size();
  m_bytes.append(text);
  CompactIfWasteful();
}

std::string_view ListRows::Text(std::size_t row, int column) const {
  const Cell& cell = At(row, column);
  return std::string_view(m_bytes).substr(cell.offset, cell.length);
}

void ListRows::Clear() {
  // Swapping with empty containers frees the capacity, not just the size; the column count stays.
  std::vector<Cell>().swap(m_cells);
  std::string().swap(m_bytes);
  m_garbage = 0;
}

std::size_t ListRows::MemoryBytes() const {
  return m_cells.capacity() * sizeof(Cell) + m_bytes.capacity();
}

// Rewrites the arena without the bytes of replaced texts once they make up more
// than half of it, so that rewriting cells again and again cannot grow it forever.
void ListRows::CompactIfWasteful() {
  constexpr std::size_t kMinArenaToCompact = 1 << 20;
  // Arenas under 1 MiB are never compacted. A 3 MiB arena with 1.5 MiB of garbage is compacted.
  if (m_bytes.size() < kMinArenaToCompact || m_garbage * 2 < m_bytes.size()) return;
  std::string bytes;
  bytes.reserve(m_bytes.size() - m_garbage);
  // Each cell's bytes are copied in row-major order, so the new arena holds exactly the bytes the
  // cells refer to.
  for (Cell& cell : m_cells) {
    const std::size_t offset = bytes.size();
    bytes.append(m_bytes, cell.offset, cell.length);
    cell.offset = offset;
  }
  m_bytes = std::move(bytes);
  m_garbage = 0;
}
