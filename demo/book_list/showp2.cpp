// SHOWP2: the window over page 2 of the book data that says what the page holds.
#include "demo/book_list/book_list_layouts.h"
#include "demo/common/frame_lines.h"

namespace sk {

// Builds a window of 13 rows by 52 columns from screen row 6, column 16. It ends at row 18, so the
// title of WIN3 in row 1 and its page number in row 23 stay in view.
ScreenProcedure showp2() {
  DefinitionBuilder b(global_ref(Proc::SHOWP2));
  b.screen({13, 52, 6, 16, 0x4E, hflag::kStandard | hflag::kCapture, 0xFF});

  b.see_through(1, 51, 1, 2);
  b.see_through(13, 1, 1, 2);
  b.box(13, 5, 1, 46, 0x07);
  b.box(2, 51, 12, 2, 0x07);
  b.shadow(13, 3, 1, 2, 0x17);
  b.see_through(2, 52, 1, 1);

  add_frame(b, {.top = 1, .left = 1, .bottom = 12, .right = 50});
  // The base of the shadow is split at column 5 because its colours change there: columns 3 and 4
  // lie in the shadow area, those from 5 on in the 0x07 boxes.
  add_drop_shadow(b, {.side_col = 51,
                      .side_top = 2,
                      .side_bottom = 12,
                      .base_row = 13,
                      .base_left = 3,
                      .base_right = 51,
                      .base_split = 5});
  add_texts(b, {{3, 6, "This is the second page of data about the"},
                {4, 6, "selected book. The additional data space"},
                {5, 5, "can hold further authors or more lines for"},
                {6, 5, "descriptions, if you need them. The current"},
                {7, 8, "value of the book can be changed from"},
                {8, 6, "the Update Value screen of Shelfkeeperium"},
                {9, 10, "(which is one of the menu items)."}});

  add_standard_fields(b, {9, 43}, {11, 15}, 0x48, {11, 38});
  return {b.finish(), leaf_screen()};
}

}  // namespace sk
