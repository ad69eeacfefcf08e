// SHOWP2: the window over page 2 of the book data that says what the page holds.
#include "layouts/book_list/book_list_layouts.h"
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"

namespace sk {

void showp2_layout(Layout& b) {
  b.screen(
      {.rows = 13, .cols = 52, .row = 6, .col = 16, .colour = 0x4E, .flags = kCapturingWindow});

  see_through_box(b, {1, 1}, {51, 52});
  see_through_box(b, {13, 13}, {1, 2});
  colour_box(b, {13, 13}, {5, 50}, 0x07);
  // Besides the side shadow this colours the corner of the base: the box above stops at column 50
  // of row 13, and columns 51-52 come from here.
  colour_box(b, {2, 13}, {51, 52}, 0x07);
  shadow_box(b, {13, 13}, {3, 4}, 0x17);
  see_through_box(b, {2, 2}, {52, 52});

  add_frame(b, {.top = 1, .left = 1, .bottom = 12, .right = 50});
  add_drop_shadow(b, {.side_col = 51,
                      .side_top = 2,
                      .side_bottom = 12,
                      .base_row = 13,
                      .base_left = 3,
                      .base_right = 51,
                      .base_split = 5});
  // Each line is centred by hand, so new wording needs a new start column. The last one has 33
  // characters from column 10, leaving 8 blanks before it and 7 after it within the frame. "Update
  // Value" has to match the item's name in the BLDEMO menu picture.
  add_texts(b, {{3, 6, "This is the second page of data about the"},
                {4, 6, "selected book. The additional data space"},
                {5, 5, "can hold further authors or more lines for"},
                {6, 5, "descriptions, if you need them. The current"},
                {7, 8, "value of the book can be changed from"},
                {8, 6, "the Update Value screen of Shelfkeeperium"},
                {9, 10, "(which is one of the menu items)."}});

  add_standard_fields(b, {9, 43}, {11, 15}, 0x48, {11, 38});
}

}  // namespace sk
