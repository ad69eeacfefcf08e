// The PC text console as the program sees it: 25 x 80 cells of a code-page-437 byte and a
// colour attribute, a cursor, a border colour and the display switch. This is the stand-in
// for video memory; the terminal renderer and the headless dump read it, the screen layer
// writes it. Positions are 1-based; nothing outside the 25 x 80 cells is ever written.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace sk {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;

// Where a cell stands in the console's cells, which run row by row from the top left.
constexpr std::size_t cell_index(int row, int col) {
  return static_cast<std::size_t>((row - 1) * kCols + (col - 1));
}

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

enum class CursorShape : std::uint8_t { Normal, Hidden };

struct Cursor {
  int row = 1;
  int col = 1;
  CursorShape shape = CursorShape::Normal;
  friend bool operator==(const Cursor&, const Cursor&) = default;
};

// A rectangle of cells as read from the console, row by row.
struct CellBlock {
  int top = 1, left = 1, rows = 0, cols = 0;
  std::vector<Cell> cells;
};

class Console {
 public:
  explicit Console(bool monochrome = false) : monochrome_(monochrome) {}

  // Characters in one attribute; with skip_zero a 0x00 byte leaves its cell untouched.
  void write_text(int row, int col, std::span<const std::uint8_t> chars, std::uint8_t attr,
                  bool skip_zero);
  // Character-attribute pairs.
  void write_cells(int row, int col, std::span<const Cell> cells);
  // Keep-character variant: recolour count cells.
  void recolour(int row, int col, int count, std::uint8_t attr);
  // Keep-colour variant: replace characters only.
  void write_chars(int row, int col, std::span<const std::uint8_t> chars);

  CellBlock read(int top, int left, int rows, int cols) const;
  void restore(const CellBlock& block);
  void clear(int top, int left, int rows, int cols, std::uint8_t attr);
  // Spaces everywhere in the rectangle, each cell keeping its attribute.
  void blank_keep_colour(int top, int left, int rows, int cols);

  Cell cell(int row, int col) const { return cells_[cell_index(row, col)]; }
  std::uint8_t attr_at(int row, int col) const { return cell(row, col).attr; }
  std::span<const Cell> cells() const { return cells_; }

  const Cursor& cursor() const { return cursor_; }
  void set_cursor(int row, int col);
  void set_cursor_shape(CursorShape shape) { cursor_.shape = shape; }
  void set_cursor_state(const Cursor& c) { cursor_ = c; }

  int border() const { return border_; }
  void set_border(int colour) { border_ = colour & 0x0F; }

  bool monochrome() const { return monochrome_; }
  bool display_on() const { return display_on_; }
  void set_display(bool on) { display_on_ = on; }

  static bool inside(int row, int col) {
    return row >= 1 && row <= kRows && col >= 1 && col <= kCols;
  }

 private:
  std::vector<Cell> cells_ = std::vector<Cell>(kRows * kCols);
  Cursor cursor_;
  int border_ = 0;
  bool monochrome_;
  bool display_on_ = true;
};

}  // namespace sk
