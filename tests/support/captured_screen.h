// A pane captured with `capture-pane -e` read back into console cells: each cell's glyph and
// the PC attribute its colours stand for (24-bit VGA colours, the 16 ANSI colours, bold as
// the bright foreground of the Linux console, SGR 5 as blink), so that what a terminal shows
// compares cell by cell with a headless screen dump.
#pragma once

#include <string>
#include <vector>

#include "tests/support/headless.h"

namespace sk::test {

struct CapturedCell {
  std::string glyph = " ";
  int attr = -1;        // -1: the cell's colours stand for no attribute (see problem())
  int background = -1;  // the attribute's background bits (0x70), readable on their own
  // Whether the capture had the cell at all: tmux leaves out the erased cells at the end of a
  // line, whatever their background.
  bool shown = false;
};

class CapturedScreen {
 public:
  explicit CapturedScreen(const std::string& capture, int rows = 25, int cols = 80);

  const CapturedCell& cell(int row, int col) const;
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  // The first thing that could not be read back, such as a colour no attribute gives; empty
  // when every cell was understood.
  const std::string& problem() const { return problem_; }

 private:
  int rows_, cols_;
  std::vector<CapturedCell> cells_;
  std::string problem_;
};

// The cells where `got` differs from `want`, the first few of them spelled out; empty when
// every glyph and attribute agrees. A blank shows only its background, so for a space only
// the glyph and the background must agree; and a space at the end of a line that the capture
// leaves out is taken as erased, in whatever background.
std::string screen_difference(const ScreenView& want, const CapturedScreen& got);

}  // namespace sk::test
