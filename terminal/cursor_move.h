// The cheapest way to move the terminal's cursor from where it is to a cell: absolute (CUP),
// by rows (LF, reverse index, CUD/CUU, VPA, CNL/CPL) and along a row (CR, BS, CHA,
// CUF/CUB), with counts left out where 1 is the default. Output is raw, so LF moves straight
// down; the cursor never moves past the screen's edges, so nothing scrolls.
#pragma once

#include <cstdint>

namespace sk {

// Where the terminal's cursor is. After a glyph in the last column the column is not exact
// (a terminal may hold a pending wrap there), so only moves that set the column follow; with
// row 0 the position is unknown and only an absolute move will do.
struct CursorPlace {
  int row = 0;
  int col = 1;
  bool exact = false;
};

class CursorMove {
 public:
  // The cheapest move from `from` to (row, col); none when the cursor is there already.
  // Worked out at compile time where the places are known then, as the renderer's table of
  // moves along a row is.
  constexpr CursorMove(CursorPlace from, int row, int col) : row_(row), col_(col) {
    if (from.row == row && from.exact && from.col == col) return;
    rows_ = Rows::Absolute;
    cost_ = position_cost(row, col);
    if (from.row < 1) return;
    const auto keep = [&](Rows how, int n, const Along& a, int rows_cost) {
      if (rows_cost + a.cost < cost_) {
        rows_ = how;
        row_n_ = n;
        cols_ = a;
        cost_ = rows_cost + a.cost;
      }
    };
    const Along same_col = along(from.col, from.exact, col);
    if (from.row == row) {
      keep(Rows::None, 0, same_col, 0);
      return;
    }
    const int n = row > from.row ? row - from.row : from.row - row;
    const bool down = row > from.row;
    keep(Rows::Line, row, same_col, count_cost(row));  // VPA
    keep(down ? Rows::Down : Rows::Up, n, same_col, count_cost(n));
    keep(down ? Rows::Lf : Rows::Ri, n, same_col, down ? n : 2 * n);
    keep(down ? Rows::NextLine : Rows::PrevLine, n, along(1, true, col), count_cost(n));
  }

  constexpr int cost() const { return cost_; }
  // Writes the move at `out`, which has room for kMaxBytes; returns the end.
  char* write(char* out) const;
  static constexpr int kMaxBytes = 8;  // no dearer than CSI 25;80 H

 private:
  enum class Rows : std::uint8_t { None, Absolute, Lf, Ri, Down, Up, Line, NextLine, PrevLine };
  enum class Cols : std::uint8_t { None, Absolute, Cr, CrForward, Forward, Back, Bs };
  struct Along {
    Cols how = Cols::None;
    int n = 0;
    int cost = 0;
  };
  static constexpr int digits(int n) { return n >= 10 ? 2 : 1; }
  // CSI with one count that may be left out when it is 1.
  static constexpr int count_cost(int n) { return n == 1 ? 3 : 3 + digits(n); }
  static constexpr int position_cost(int row, int col) {
    return 3 + (row == 1 && col == 1 ? 0 : digits(row)) + (col == 1 ? 0 : 1 + digits(col));
  }
  static constexpr Along along(int from, bool exact, int to) {
    if (exact && from == to) return {};
    Along best{Cols::Absolute, to, count_cost(to)};
    const auto keep = [&](Cols how, int n, int cost) {
      if (cost < best.cost) best = {how, n, cost};
    };
    if (to == 1)
      keep(Cols::Cr, 0, 1);
    else
      keep(Cols::CrForward, to - 1, 1 + count_cost(to - 1));
    if (exact && to > from) keep(Cols::Forward, to - from, count_cost(to - from));
    if (exact && to < from) {
      keep(Cols::Bs, from - to, from - to);
      keep(Cols::Back, from - to, count_cost(from - to));
    }
    return best;
  }

  Rows rows_ = Rows::None;
  int row_n_ = 0;
  Along cols_;
  int row_ = 0, col_ = 0;
  int cost_ = 0;
};

}  // namespace sk
