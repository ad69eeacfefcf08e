// Frames as the demo stores them: a top line, one side line repeated by a vertical group over
// the inner rows, a bottom line; all run-length coded, with the inside left transparent.
#pragma once

#include <string_view>

#include "screen/definition_builder.h"

namespace sk {

struct FrameGlyphs {
  std::string_view top_left, horizontal, top_right, vertical, bottom_left, bottom_right;
};

inline constexpr FrameGlyphs kDoubleFrame{"╔", "═", "╗", "║", "╚", "╝"};
inline constexpr FrameGlyphs kSingleFrame{"┌", "─", "┐", "│", "└", "┘"};

// Adds the frame's texts over rows x cols from (row, col); a frame with one inner row stores
// its side line without a group.
void frame_texts(DefinitionBuilder& b, const FrameGlyphs& g, int row, int col, int rows, int cols);

}  // namespace sk
