// SHOWT: the window that points out DD's record-status line. It repaints "Record will be
// added" in blinking colours exactly over DD's own copy, so the line blinks while the window
// is up and is steady again once the window closes and DD shows through.
#include "layouts/collection/collection_layouts.h"
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"

namespace sk {

void showt_layout(Layout& b) {
  b.screen(
      {.rows = 13, .cols = 52, .row = 4, .col = 16, .colour = 0x4E, .flags = kCapturingWindow});

  see_through_box(b, {1, 2}, {1, 50});
  colour_box(b, {2, 2}, {25, 25}, 0x4E);
  colour_box(b, {1, 1}, {15, 36}, 0xFF);
  see_through_box(b, {1, 3}, {51, 52});
  see_through_box(b, {13, 13}, {1, 2});
  colour_box(b, {4, 12}, {51, 52}, 0x07);
  colour_box(b, {13, 13}, {5, 52}, 0x07);
  shadow_box(b, {13, 13}, {3, 4}, 0x17);
  see_through_box(b, {4, 4}, {52, 52});

  b.text(2, 25, "↑");
  add_frame(b, {.top = 3, .left = 1, .bottom = 12, .right = 50});
  add_drop_shadow(b, {.side_col = 51,
                      .side_top = 4,
                      .side_bottom = 12,
                      .base_row = 13,
                      .base_left = 3,
                      .base_right = 51});
  add_texts(b, {{1, 16, "Record will be added"},
                {5, 6, "The line under the title shows the words"},
                {6, 4, "\"Record will be added\". In the dealer area of"},
                {7, 5, "SKP you can add, delete or update a record,"},
                {8, 5, "and you will always be told which action is"},
                {9, 17, "about to be taken."}});

  add_standard_fields(b, {9, 35}, {11, 15}, 0x48, {11, 38});
}

}  // namespace sk
