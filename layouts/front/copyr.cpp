// COPYR: the distribution notice, three framed panels in a frame of light red, with the prompt
// that starts the demo.
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"
#include "layouts/front/front_layouts.h"

namespace sk {

void copyr_layout(Layout& b) {
  b.screen({.rows = 19, .cols = 58, .row = 3, .col = 12, .colour = 0x0F});

  colour_box(b, {2, 8}, {3, 56}, 0x4F);
  colour_box(b, {11, 13}, {3, 56}, 0x7F);
  colour_box(b, {16, 18}, {3, 56}, 0x1F);
  colour_box(b, {5, 7}, {18, 49}, 0x4E);
  // The outer frame's colour, edge by edge.
  colour_box(b, {2, 18}, {1, 1}, 0x0C);
  colour_box(b, {19, 19}, {1, 57}, 0x0C);
  colour_box(b, {2, 19}, {58, 58}, 0x0C);
  colour_box(b, {1, 1}, {1, 58}, 0x0C);

  add_frame(b, {.top = 1, .left = 1, .bottom = 19, .right = 58});
  add_frame(b, {.top = 2, .left = 3, .bottom = 8, .right = 56});
  add_frame(b, {.top = 11, .left = 3, .bottom = 13, .right = 56});
  add_frame(b, {.top = 16, .left = 3, .bottom = 18, .right = 56});

  b.text(5, 18, "Brambleworth Data Systems");

  add_standard_fields(b, {12, 49}, {17, 18}, 0x1F, {17, 43}, "Press Enter to Start Demo");
}

}  // namespace sk
