// Frames and drop shadows of the demo's windows, stored as texts: frames as frame_texts lays
// them out, plus a gap in the top edge for a title and separator lines across; shadows as a
// column of full blocks repeated by a group and a row of upper half blocks.
#pragma once

#include <vector>

#include "screen/definition_builder.h"

namespace sk {

enum class LineStyle { kDouble, kSingle };

struct FrameSpec {
  int top = 1, left = 1, rows = 1, cols = 1;
  LineStyle style = LineStyle::kDouble;
  // A gap in the top edge where a title stands (the title is a text of its own): the top line
  // is then stored as two texts, one each side of it.
  int gap_col = 0, gap_cols = 0;
  // Rows of separator lines across the frame, stored after it and painted over its sides.
  std::vector<int> separators = {};
  LineStyle separator_style = LineStyle::kSingle;
};

void add_frame(DefinitionBuilder& b, const FrameSpec& f);

struct ShadowSpec {
  int side_col = 0, side_top = 0, side_bottom = 0;  // the column of █
  int base_row = 0, base_left = 0, base_right = 0;  // the row of ▀
  // Where the ▀ row's second text begins, 0 for one text. A text takes one colour, that of its
  // first cell, so the row is split where the colour boxes beneath it change.
  int base_split = 0;
};

void add_drop_shadow(DefinitionBuilder& b, const ShadowSpec& s);

}  // namespace sk
