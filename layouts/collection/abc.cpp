// ABC: the window that says what SHOWLE's list of titles is.
#include "layouts/collection/collection_layouts.h"
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"

namespace sk {

// Builds a 14 by 52 window whose frame fills only rows 1 to 13 and columns 1 to 50. The remaining
// row and two columns carry the drop shadow, and the corners the shadow does not reach are made
// see-through so that the screen beneath shows there.
void abc_layout(Layout& b) {
  b.screen(
      {.rows = 14, .cols = 52, .row = 5, .col = 16, .colour = 0x4E, .flags = kCapturingWindow});

  see_through_box(b, {1, 1}, {51, 52});
  see_through_box(b, {14, 14}, {1, 2});
  colour_box(b, {2, 14}, {51, 52}, 0x07);
  colour_box(b, {14, 14}, {5, 51}, 0x07);
  shadow_box(b, {14, 14}, {3, 4}, 0x07);
  // This cell also lies in the 0x07 box over rows 2 to 14, so the see-through box for it has to
  // come after that one.
  see_through_box(b, {2, 2}, {52, 52});

  add_frame(b, {.top = 1, .left = 1, .bottom = 13, .right = 50});
  add_drop_shadow(b, {.side_col = 51,
                      .side_top = 2,
                      .side_bottom = 13,
                      .base_row = 14,
                      .base_left = 3,
                      .base_right = 51});
  add_texts(b, {{3, 5, "This is the first screen of the book entry"},
                {4, 6, "area. It shows you all the books that are"},
                {5, 4, "in your inventory, one title per line. Press"},
                {6, 4, "Enter when the title you want is highlighted"},
                {7, 4, "and you can modify it. The bar at the bottom"},
                {8, 6, "of the screen shows what keys are active"},
                {9, 5, "here, so that you always know what you can"},
                {10, 13, "do while in the title list."}});

  add_standard_fields(b, {10, 40}, {12, 15}, 0x48, {12, 38});
}

}  // namespace sk
