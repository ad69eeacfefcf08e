// SHOWDATA: the window over page 1 of the book data that says what the two pages hold.
#include "layouts/book_list/book_list_layouts.h"
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"

namespace sk {

void showdata_layout(Layout& b) {
  // Positions inside a window count from 1, so row 1, column 1 here is screen row 3, column 43,
  // and the window reaches screen row 14 and column 78.
  b.screen(
      {.rows = 12, .cols = 36, .row = 3, .col = 43, .colour = 0x4E, .flags = kCapturingWindow});

  see_through_box(b, {2, 11}, {1, 1});
  see_through_box(b, {1, 1}, {35, 36});
  see_through_box(b, {12, 12}, {1, 3});
  colour_box(b, {2, 11}, {35, 36}, 0x07);
  colour_box(b, {12, 12}, {6, 36}, 0x07);
  // The 0x07 box for the side shadow has already coloured this cell, so the call has to come after
  // it or the shadow's top corner would lose its step.
  see_through_box(b, {2, 2}, {36, 36});
  shadow_box(b, {12, 12}, {4, 5}, 0x17);

  b.text(1, 1, "◄");
  add_frame(b, {.top = 1, .left = 2, .bottom = 11, .right = 34});
  add_drop_shadow(b, {.side_col = 35,
                      .side_top = 2,
                      .side_bottom = 11,
                      .base_row = 12,
                      .base_left = 4,
                      .base_right = 35,
                      .base_split = 6});
  add_texts(b, {{2, 7, "All that is shown on the"},
                {3, 5, "next two pages was typed in"},
                {4, 5, "on the entry screen. This is"},
                {5, 5, "the information that is kept"},
                {6, 4, "by Shelfkeeperium (\"SKP\") for"},
                {7, 4, "every one of the books making"},
                {8, 9, "up your collection."}});

  // The first position is the cell just after the last text: "up your collection." fills columns
  // 9-27 of row 8, which gives column 28. Change it whenever that line changes.
  add_standard_fields(b, {8, 28}, {10, 7}, 0x48, {10, 30});
}

}  // namespace sk
