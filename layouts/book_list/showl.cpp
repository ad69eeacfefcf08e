// SHOWL: the window over the right of the sample list that says how list screens work.
#include "layouts/book_list/book_list_layouts.h"
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"

namespace sk {

void showl_layout(Layout& b) {
  // Starting at screen column 27 leaves the sample list's search prompt, columns 3-25 of screen
  // row 3, uncovered for SHOWAUTH to point at.
  b.screen(
      {.rows = 16, .cols = 52, .row = 2, .col = 27, .colour = 0x4E, .flags = kCapturingWindow});

  see_through_box(b, {16, 16}, {1, 2});
  // This also takes in row 2, column 51, which belongs to the side shadow. The last colour box
  // below takes that cell back, so only row 1 and column 52 of row 2 stay see-through.
  see_through_box(b, {1, 2}, {51, 52});
  shadow_box(b, {16, 16}, {3, 4}, 0x17);
  colour_box(b, {16, 16}, {5, 50}, 0x07);
  colour_box(b, {3, 16}, {51, 52}, 0x07);
  colour_box(b, {2, 3}, {51, 51}, 0x07);

  add_frame(b, {.top = 1, .left = 1, .bottom = 15, .right = 50});
  // The split at column 5 matches the boxes above: columns 3-4 have the shadow_box colour and 0x07
  // starts at 5. Move them together.
  add_drop_shadow(b, {.side_col = 51,
                      .side_top = 2,
                      .side_bottom = 15,
                      .base_row = 16,
                      .base_left = 3,
                      .base_right = 51,
                      .base_split = 5});
  // The longest lines have 46 characters and fill columns 3-48, leaving one blank before the
  // frame's edge at column 50.
  add_texts(b, {{2, 3, "This is how all list screens of SKP look. If"},
                {3, 3, "the list is longer than the screen, use the"},
                {4, 3, "Page Up and Page Down keys to move through it,"},
                {5, 3, "or simply type the author's name and SKP will"},
                {6, 3, "find it for you. Any additional active keys"},
                {7, 3, "are shown in the bottom section of the screen."},
                {8, 3, "The highlighted item is the one that will be"},
                {9, 3, "shown in full when you press F1. The items of"},
                {10, 3, "every list are always shown in alphabetical"},
                {11, 3, "order of the item that you have selected, so"},
                {12, 3, "what you are looking for is always at hand."}});

  add_standard_fields(b, {12, 46}, {14, 15}, 0x48, {14, 38});
}

}  // namespace sk
