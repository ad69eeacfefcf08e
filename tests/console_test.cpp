// The console model at its edges: rectangles and rows that reach past the 25 x 80 cells are
// cut to the screen, and nothing outside it is read or written.
#include "core/console.h"

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace {

// A console whose every cell is distinct: character from the column, attribute from the row.
Console numbered() {
  Console console;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      const Cell cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)};
      console.write_cells(r, c, std::span(&cell, 1));
    }
  return console;
}

struct Rect {
  int top, left, rows, cols;
};

class ConsoleEdges : public ::testing::TestWithParam<Rect> {};

TEST_P(ConsoleEdges, ReadGivesBlankCellsOutsideAndRestorePutsBackOnlyTheInside) {
  const Rect r = GetParam();
  const Console source = numbered();
  const CellBlock block = source.read(r.top, r.left, r.rows, r.cols);
  ASSERT_EQ(block.cells.size(), static_cast<std::size_t>(r.rows * r.cols));
  for (int i = 0; i < r.rows; ++i)
    for (int j = 0; j < r.cols; ++j) {
      const int row = r.top + i, col = r.left + j;
      const Cell want = Console::inside(row, col) ? source.cell(row, col) : Cell{};
      ASSERT_EQ(block.cells[static_cast<std::size_t>(i * r.cols + j)], want) << row << "," << col;
    }

  Console target;
  target.restore(block);
  target.clear(r.top, r.left, r.rows, r.cols, 0x1E);
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      const bool in =
          row >= r.top && row < r.top + r.rows && col >= r.left && col < r.left + r.cols;
      ASSERT_EQ(target.cell(row, col), in ? (Cell{' ', 0x1E}) : Cell{}) << row << "," << col;
    }

  target.restore(block);
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      const bool in =
          row >= r.top && row < r.top + r.rows && col >= r.left && col < r.left + r.cols;
      ASSERT_EQ(target.cell(row, col), in ? source.cell(row, col) : Cell{}) << row << "," << col;
    }
}

INSTANTIATE_TEST_SUITE_P(Rectangles, ConsoleEdges,
                         ::testing::Values(Rect{1, 1, 25, 80}, Rect{3, 5, 4, 10},
                                           Rect{-2, -3, 6, 8}, Rect{22, 75, 6, 9},
                                           Rect{0, 1, 27, 82}, Rect{26, 1, 2, 5}, Rect{5, 81, 3, 4},
                                           Rect{2, 2, 0, 5}));

TEST(ConsoleRows, TextAndCellsAreCutAtBothEndsOfTheRow) {
  Console console;
  const std::vector<std::uint8_t> text = {'a', 'b', 0, 'd', 'e'};
  console.write_text(1, -1, text, 0x17, true);  // 'a' and 'b' fall off the left
  console.write_text(2, 78, text, 0x17, false);
  console.write_text(0, 1, text, 0x17, false);   // no row 0
  console.write_text(26, 1, text, 0x17, false);  // no row 26
  EXPECT_EQ(console.cell(1, 1), Cell{});         // the 0x00 was skipped
  EXPECT_EQ(console.cell(1, 2), (Cell{'d', 0x17}));
  EXPECT_EQ(console.cell(1, 3), (Cell{'e', 0x17}));
  EXPECT_EQ(console.cell(1, 4), Cell{});
  EXPECT_EQ(console.cell(2, 78), (Cell{'a', 0x17}));
  EXPECT_EQ(console.cell(2, 80), (Cell{0, 0x17}));
  EXPECT_EQ(console.cell(3, 1), Cell{});  // nothing wrapped onto the next row

  const std::vector<Cell> cells = {{'x', 0x70}, {'y', 0x71}, {'z', 0x72}};
  console.write_cells(5, 79, cells);
  console.write_cells(6, -1, cells);
  EXPECT_EQ(console.cell(5, 79), (Cell{'x', 0x70}));
  EXPECT_EQ(console.cell(5, 80), (Cell{'y', 0x71}));
  EXPECT_EQ(console.cell(6, 1), (Cell{'z', 0x72}));
  EXPECT_EQ(console.cell(6, 2), Cell{});
}

}  // namespace
}  // namespace sk
