/*
 * Edits a grid of character cells, each a character with an attribute. Each access to the grid
 * first passes inside(), so text or a box that hangs over an edge is clipped, not wrapped onto the
 * next row. read() and restore() form a pair: a block taken before something is drawn over it puts
 * the old cells back.
 */
#include "platform/console.h"

#include <algorithm>

namespace sk {

void Console::write_text(int row, int col, std::span<const std::uint8_t> chars, std::uint8_t attr,
                         bool skip_zero) {
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const int c = col + static_cast<int>(i);
    // A zero byte under skip_zero leaves both character and colour of its cell as they were, but
    // still uses up a column.
    if (!inside(row, c) || (skip_zero && chars[i] == 0)) continue;
    cells_[index(row, c)] = Cell{chars[i], attr};
  }
}

void Console::write_cells(int row, int col, std::span<const Cell> cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int c = col + static_cast<int>(i);
    if (inside(row, c)) cells_[index(row, c)] = cells[i];
  }
}

void Console::recolour(int row, int col, int count, std::uint8_t attr) {
  for (int c = col; c < col + count; ++c)
    if (inside(row, c)) cells_[index(row, c)].attr = attr;
}

void Console::write_chars(int row, int col, std::span<const std::uint8_t> chars) {
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const int c = col + static_cast<int>(i);
    if (inside(row, c)) cells_[index(row, c)].ch = chars[i];
  }
}

CellBlock Console::read(int top, int left, int rows, int cols) const {
  CellBlock block{top, left, rows, cols, {}};
  block.cells.reserve(static_cast<std::size_t>(std::max(0, rows * cols)));
  for (int r = top; r < top + rows; ++r)
    for (int c = left; c < left + cols; ++c)
      block.cells.push_back(inside(r, c) ? cells_[index(r, c)] : Cell{});
  return block;
}

void Console::restore(const CellBlock& block) {
  // The index moves on for cells off the grid too, matching read(), which stores a default cell
  // for them. In a block of 2 rows by 3 columns the second row thus starts at index 3 even when
  // the first was clipped.
  std::size_t i = 0;
  for (int r = block.top; r < block.top + block.rows; ++r)
    for (int c = block.left; c < block.left + block.cols; ++c, ++i)
      if (inside(r, c)) cells_[index(r, c)] = block.cells[i];
}

void Console::clear(int top, int left, int rows, int cols, std::uint8_t attr) {
  for (int r = top; r < top + rows; ++r)
    for (int c = left; c < left + cols; ++c)
      if (inside(r, c)) cells_[index(r, c)] = Cell{' ', attr};
}

void Console::blank_keep_colour(int top, int left, int rows, int cols) {
  for (int r = top; r < top + rows; ++r)
    for (int c = left; c < left + cols; ++c)
      if (inside(r, c)) cells_[index(r, c)].ch = ' ';
}

void Console::set_cursor(int row, int col) {
  cursor_.row = std::clamp(row, 1, kRows);
  cursor_.col = std::clamp(col, 1, kCols);
}

}  // namespace sk
