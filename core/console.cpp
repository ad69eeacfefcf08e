/*
 * Writes, recolours, copies and blanks runs and rectangles of cells in the console's one grid,
 * `cells_`, addressed by rows and columns that start at 1. Callers may pass positions partly or
 * wholly off the console: the cell operations drop what falls outside, while the cursor is pulled
 * to the nearest edge. A rectangle saved by `read` goes back through `restore`, which clips it by
 * the same rule, so the two agree on which cells count.
 */
#include "core/console.h"

#include <algorithm>

namespace sk {

void Console::write_text(int row, int col, std::span<const std::uint8_t> chars, std::uint8_t attr,
                         bool skip_zero) {
  if (row < 1 || row > kRows) return;
  const int first = std::max(col, 1),
            last = std::min(col + static_cast<int>(chars.size()) - 1, kCols);
  // Catches empty text as well as text wholly off either side; past here `n` is at least 1 and
  // `first` is a real column.
  if (first > last) return;
  // Skips the characters cut off at the left: five characters at column -1 give first 1 and last
  // 3, so reading starts at chars[2].
  const std::uint8_t* in = chars.data() + (first - col);
  Cell* out = &cells_[cell_index(row, first)];
  const auto n = static_cast<std::size_t>(last - first + 1);
  // Written without branches on the characters, so that the compiler can copy many at once.
  for (std::size_t i = 0; i < n; ++i) {
    // A skipped zero leaves both the character and the attribute beneath it, by writing the cell's
    // own values back.
    const bool keep = skip_zero && in[i] == 0;
    out[i].ch = keep ? out[i].ch : in[i];
    out[i].attr = keep ? out[i].attr : attr;
  }
}

void Console::write_cells(int row, int col, std::span<const Cell> cells) {
  if (row < 1 || row > kRows) return;
  const int first = std::max(col, 1),
            last = std::min(col + static_cast<int>(cells.size()) - 1, kCols);
  for (int c = first; c <= last; ++c)
    cells_[cell_index(row, c)] = cells[static_cast<std::size_t>(c - col)];
}

void Console::recolour(int row, int col, int count, std::uint8_t attr) {
  for (int c = col; c < col + count; ++c)
    if (inside(row, c)) cells_[cell_index(row, c)].attr = attr;
}

void Console::write_chars(int row, int col, std::span<const std::uint8_t> chars) {
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const int c = col + static_cast<int>(i);
    if (inside(row, c)) cells_[cell_index(row, c)].ch = chars[i];
  }
}

// The columns of a row span that lie on the console, as [first, last]; empty when first > last.
// Whole rows at a time keep OPEN and close, which move thousands of cells, to plain copies.
namespace {
struct Span {
  int first, last;
};
// A zero or negative `cols` gives last < first, which callers treat as nothing to do.
Span on_screen(int left, int cols) { return {std::max(left, 1), std::min(left + cols - 1, kCols)}; }
bool row_inside(int r) { return r >= 1 && r <= kRows; }
}  // namespace

CellBlock Console::read(int top, int left, int rows, int cols) const {
  // The block keeps the position and size asked for, not the clipped ones, since `restore` works
  // out its offsets from them.
  CellBlock block{top, left, rows, cols, {}};
  const int width = std::max(0, cols);
  // Cells off the console keep this default value, so the block is always a full rectangle.
  block.cells.assign(static_cast<std::size_t>(std::max(0, rows) * width), Cell{});
  const Span span = on_screen(left, cols);
  for (int r = top; r < top + rows && span.first <= span.last; ++r) {
    if (!row_inside(r)) continue;
    const auto from = cells_.begin() + static_cast<std::ptrdiff_t>(cell_index(r, span.first));
    std::copy(
        from, from + (span.last - span.first + 1),
        block.cells.begin() + static_cast<std::ptrdiff_t>((r - top) * width + (span.first - left)));
  }
  return block;
}

// Expects `block.cells` row by row, `block.cols` to a row, as `read` lays them out.
void Console::restore(const CellBlock& block) {
  const Span span = on_screen(block.left, block.cols);
  for (int r = block.top; r < block.top + block.rows && span.first <= span.last; ++r) {
    if (!row_inside(r)) continue;
    const auto from =
        block.cells.begin() +
        static_cast<std::ptrdiff_t>((r - block.top) * block.cols + (span.first - block.left));
    std::copy(from, from + (span.last - span.first + 1),
              cells_.begin() + static_cast<std::ptrdiff_t>(cell_index(r, span.first)));
  }
}

void Console::clear(int top, int left, int rows, int cols, std::uint8_t attr) {
  const Span span = on_screen(left, cols);
  for (int r = top; r < top + rows && span.first <= span.last; ++r) {
    if (!row_inside(r)) continue;
    Cell* out = &cells_[cell_index(r, span.first)];
    // Field by field, which the compiler fills many cells at a time; a whole Cell it does not.
    for (int i = 0; i <= span.last - span.first; ++i) {
      out[i].ch = ' ';
      out[i].attr = attr;
    }
  }
}

void Console::blank_keep_colour(int top, int left, int rows, int cols) {
  for (int r = top; r < top + rows; ++r)
    for (int c = left; c < left + cols; ++c)
      if (inside(r, c)) cells_[cell_index(r, c)].ch = ' ';
}

void Console::set_cursor(int row, int col) {
  cursor_.row = std::clamp(row, 1, kRows);
  cursor_.col = std::clamp(col, 1, kCols);
}

}  // namespace sk
