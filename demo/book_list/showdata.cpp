// SHOWDATA: the window over page 1 of the book data that says what the two pages hold.
#include "demo/book_list/book_list_layouts.h"
#include "demo/common/frame_lines.h"

namespace sk {

// Builds a window of 12 rows by 36 columns with its corner at screen row 3, column 43, so it ends
// at column 78 and leaves the labels at the left of WIN2 in view. Positions inside it count from
// that corner.
ScreenProcedure showdata() {
  DefinitionBuilder b(global_ref(Proc::SHOWDATA));
  b.screen({12, 36, 3, 43, 0x4E, hflag::kStandard | hflag::kCapture, 0xFF});

  // Column 1 holds just the arrow head in row 1; in rows 2 to 11 page 1 shows through.
  b.see_through(2, 1, 10, 1);
  b.see_through(1, 35, 1, 2);
  b.see_through(12, 1, 1, 3);
  b.box(2, 35, 10, 2, 0x07);
  b.box(12, 6, 1, 31, 0x07);
  // Cell (2, 36) also lies in the shadow box laid above, so this comes after that box.
  b.see_through(2, 36, 1, 1);
  b.shadow(12, 4, 1, 2, 0x17);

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

  add_standard_fields(b, {8, 28}, {10, 7}, 0x48, {10, 30});
  return {b.finish(), leaf_screen()};
}

}  // namespace sk
