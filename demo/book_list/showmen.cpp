// SHOWMEN: the window over the book-list menu picture that says what the menu is for.
#include "demo/book_list/book_list_layouts.h"
#include "demo/common/frame_lines.h"

namespace sk {

// Builds a window of 14 rows by 50 columns from screen row 6, column 17, which ends at row 19,
// column 66. The frame takes 13 rows and 48 columns of it; the last row and the last two columns
// are left for the drop shadow.
ScreenProcedure showmen() {
  DefinitionBuilder b(global_ref(Proc::SHOWMEN));
  b.screen({14, 50, 6, 17, 0x4E, hflag::kStandard | hflag::kCapture, 0xFF});

  b.see_through(14, 1, 1, 2);
  b.box(14, 5, 1, 44, 0x07);
  // Thirteen rows from row 2 reach row 14, so this box colours the bottom right corner too, and
  // the base box above can stop at column 48.
  b.box(2, 49, 13, 2, 0x07);
  b.see_through(1, 49, 1, 2);
  b.see_through(2, 50, 1, 1);
  b.shadow(14, 3, 1, 2, 0x17);

  add_frame(b, {.top = 1, .left = 1, .bottom = 13, .right = 48});
  add_drop_shadow(b, {.side_col = 49,
                      .side_top = 2,
                      .side_bottom = 13,
                      .base_row = 14,
                      .base_left = 3,
                      .base_right = 49,
                      .base_split = 5});
  add_texts(b, {{3, 7, "This is the main menu for Book List."},
                {4, 9, "Each of its items leads to one of"},
                {5, 7, "the search areas of SKP. SKP has one"},
                {6, 6, "area for searching your collection and"},
                {7, 6, "a second one for inserting or deleting"},
                {8, 9, "books. The current value of every"},
                {9, 8, "book can also be updated using this"},
                {10, 22, "screen."}});

  add_standard_fields(b, {10, 29}, {12, 14}, 0x48, {12, 37});
  return {b.finish(), leaf_screen()};
}

}  // namespace sk
