// Frames and drop shadows of the demo's windows, written as the texts they are stored as: a
// top line, side lines repeated down the frame by groups between the separator lines, a
// bottom line. Positions are window-relative, as in every definition.
#pragma once

#include <initializer_list>

#include "screen/definition_builder.h"

namespace sk::frame_lines {

// ╔═╗ over columns left..right at row top, ╟─╢ at each separator row (in rising order),
// ║ ║ on the rows between, ╚═╝ at row bottom.
void double_frame(DefinitionBuilder& b, int top, int left, int bottom, int right,
                  std::initializer_list<int> separators = {});
// Only the side line, separators and bottom line, for frames whose top edge is broken.
void frame_below_top(DefinitionBuilder& b, int top, int left, int bottom, int right,
                     std::initializer_list<int> separators = {});
// One glyph repeated down a column (the █ side of a drop shadow).
void column(DefinitionBuilder& b, int row, int col, int rows, const char* glyph);
// One glyph repeated along a row (the ▀ bottom of a drop shadow).
void row(DefinitionBuilder& b, int row, int col, int cols, const char* glyph);

}  // namespace sk::frame_lines
