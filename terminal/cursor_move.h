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
  CursorMove(CursorPlace from, int row, int col);

  int cost() const { return cost_; }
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
  static Along along(int from, bool exact, int to);

  Rows rows_ = Rows::None;
  int row_n_ = 0;
  Along cols_;
  int row_ = 0, col_ = 0;
  int cost_ = 0;
};

}  // namespace sk
