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
  int attr = -1;  // -1: the cell's colours stand for no attribute (see problem())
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
// every glyph and attribute agrees.
std::string screen_difference(const ScreenView& want, const CapturedScreen& got);

}  // namespace sk::test
