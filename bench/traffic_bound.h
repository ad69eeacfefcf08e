// A lower bound on the terminal bytes of one frame: what any encoder must write to bring a
// terminal from the previous frame to the next one, counted from the cells that changed. It
// keeps the renderer's cell model (a cell is its glyph and its whole pen, so that the
// terminal holds exactly the console afterwards) and its terminal modes (no autowrap, raw
// output), writes the changed cells in reading order, and charges each of them only:
//   - the glyph's UTF-8 bytes;
//   - before a cell that does not follow the last one written, the least cursor movement to
//     it: the cheapest of absolute, row and column moves (CUP, VPA, CHA, CUU/CUD/CUF/CUB,
//     CNL/CPL, CR, LF, BS, HT, reverse index), or rewriting the cells in between, counted as
//     their glyph bytes alone, whatever their pens;
//   - where the pen changes, the shortest SGR from the pen in use to the cell's pen: the
//     changed attributes alone, or a reset (an empty first parameter) and the new pen;
// plus, at the end, the move to the cursor and a show or hide when its shape changed. The
// first frame starts from an erased screen (ED 2) in the terminal's default pen with the
// cursor hidden, as the session leaves it, and its first move is absolute.
#pragma once

#include <array>
#include <cstddef>

#include "terminal/renderer.h"

namespace sk::bench {

class TrafficBound {
 public:
  explicit TrafficBound(ColourMode mode) : mode_(mode) {}

  // The least bytes for the frame that shows this console; 0 when nothing shown changes.
  std::size_t next(const Console& console);

  // The least SGR sequence (with its CSI and final byte) from one pen to another.
  static std::size_t pen_change(const Pen& from, const Pen& to, ColourMode mode);
  // The least cursor movement from a known position to another on a frame; `frame` gives
  // the glyphs that a forward move on one row could write again instead.
  using Frame = std::array<Drawn, kRows * kCols>;
  static std::size_t move(int row, int col, int to_row, int to_col, const Frame& frame);

 private:
  ColourMode mode_;
  bool known_ = false;
  Frame frame_{};
  Pen pen_;
  int row_ = 0;  // 0: the cursor is where the terminal put it, unknown
  int col_ = 0;
  CursorShape shape_ = CursorShape::Hidden;
};

}  // namespace sk::bench
