// Frames, drop shadows and half-block runs of the demo's windows, written as the texts they are
// stored as: a top line, the side line repeated down the frame by a group between separator
// lines, the separators, a bottom line; all run-length coded, with the inside left transparent.
// Positions are window-relative and ranges inclusive, as the screens are described.
#pragma once

#include <vector>

#include "screen/definition_builder.h"

namespace sk {

enum class LineStyle { kDouble, kSingle };

struct FrameSpec {
  int top = 1, left = 1, bottom = 3, right = 2;
  LineStyle style = LineStyle::kDouble;
  // Off for screens that write their own broken top edge before the rest of the frame.
  bool top_edge = true;
  // Columns of a gap in the top edge where a title stands (the title is a text of its own);
  // the top line is then stored as two texts, one each side of it. 0 for none.
  int gap_left = 0, gap_right = 0;
  // Rows of separator lines across the frame, in rising order. A text takes the colour of its
  // first cell, so each run of side lines between them is a group of its own.
  std::vector<int> separators = {};
  LineStyle separator_style = LineStyle::kSingle;
};

// Throws std::invalid_argument for a frame that cannot be drawn (too small, a gap or a
// separator outside it).
void add_frame(DefinitionBuilder& b, const FrameSpec& f);

// ▀ over columns left..right of a row: the lower edge of a drop shadow or of a title's shadow.
void add_half_blocks(DefinitionBuilder& b, int row, int left, int right);

struct ShadowSpec {
  int side_col = 0, side_top = 0, side_bottom = 0;  // the column of █
  int side_break = 0;  // a row the column leaves out, where an arrow stands; 0 for none
  int base_row = 0, base_left = 0, base_right = 0;  // the row of ▀
  // Where the ▀ row's second text begins, 0 for one text: the row is split where the colour
  // boxes beneath it change.
  int base_split = 0;
};

void add_drop_shadow(DefinitionBuilder& b, const ShadowSpec& s);

}  // namespace sk
