/*
 * Stores a frame as three texts however tall it is, since a group repeats the side line.
 */
#include "demo/frame_texts.h"

#include <string>

namespace sk {

void frame_texts(DefinitionBuilder& b, const FrameGlyphs& g, int row, int col, int rows, int cols) {
  using frame_text::gap;
  using frame_text::repeat;
  const int inside = cols - 2;
  b.text(row, col, std::string(g.top_left) + repeat(g.horizontal, inside) + std::string(g.top_right), true);
  const int side_rows = rows - 2;
  // Four rows give a group of 2; three rows leave one side line, which stands alone under kNoRef.
  const Ref sides = side_rows > 1 ? b.group(row + 1, col, side_rows) : kNoRef;
  b.text(row + 1, col, std::string(g.vertical) + gap(inside) + std::string(g.vertical), true, sides);
  b.text(row + rows - 1, col,
         std::string(g.bottom_left) + repeat(g.horizontal, inside) + std::string(g.bottom_right), true);
}

}  // namespace sk
