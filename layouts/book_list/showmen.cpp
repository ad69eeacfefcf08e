// SHOWMEN: the window over the book-list menu picture that says what the menu is for.
#include "layouts/book_list/book_list_layouts.h"
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"

namespace sk {

void showmen_layout(Layout& b) {
  // The window takes screen rows 6-19 and columns 17-66, inside the menu picture's frame (rows
  // 4-22, columns 9-72), so that frame stays in view all round.
  b.screen(
      {.rows = 14, .cols = 50, .row = 6, .col = 17, .colour = 0x4E, .flags = kCapturingWindow});

  see_through_box(b, {14, 14}, {1, 2});
  colour_box(b, {14, 14}, {5, 48}, 0x07);
  colour_box(b, {2, 14}, {49, 50}, 0x07);
  see_through_box(b, {1, 1}, {49, 50});
  // The shadow's outer column thus starts at row 3, one row below its inner column. The 0x07 box
  // above covers both from row 2, so it has to come first.
  see_through_box(b, {2, 2}, {50, 50});
  shadow_box(b, {14, 14}, {3, 4}, 0x17);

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

  // 0x48 keeps the red background of the window's 0x4E. Both positions on row 12 lie just above
  // the frame's bottom edge at row 13.
  add_standard_fields(b, {10, 29}, {12, 14}, 0x48, {12, 37});
}

}  // namespace sk
