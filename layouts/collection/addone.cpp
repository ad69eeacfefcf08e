// ADDONE: the window that says what the book entry form is. Like SHOWT it repaints the
// record-status line, "Record will be changed", in blinking colours over IDDEMO's own copy.
#include "layouts/collection/collection_layouts.h"
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"

namespace sk {

// Draws two framed panels in one capturing window, each with its own drop shadow, below a
// repainted status line and an arrow. Everything around the panels is see-through. Many boxes
// overlap, first a wide see-through area and then the coloured or shadowed parts within it, so
// their order matters.
void addone_layout(Layout& b) {
  b.screen(
      {.rows = 20, .cols = 55, .row = 2, .col = 15, .colour = 0x4E, .flags = kCapturingWindow});

  colour_box(b, {3, 6}, {6, 48}, 0x0C);
  see_through_box(b, {1, 2}, {1, 53});
  colour_box(b, {2, 2}, {26, 26}, 0x0C);
  // Window row 1 is screen row 2, and window columns 15 to 38 are screen columns 29 to 52 (15 + 15
  // - 1 = 29). That is exactly IDDEMO's status box, so a move of either the window or that box
  // must be matched in the other.
  colour_box(b, {1, 1}, {15, 38}, 0xFF);
  see_through_box(b, {3, 6}, {1, 5});
  see_through_box(b, {3, 6}, {50, 53});
  see_through_box(b, {7, 7}, {1, 53});
  colour_box(b, {7, 7}, {9, 48}, 0x07);
  see_through_box(b, {3, 3}, {49, 49});
  see_through_box(b, {1, 8}, {54, 55});
  see_through_box(b, {20, 20}, {1, 2});
  colour_box(b, {9, 20}, {54, 55}, 0x07);
  colour_box(b, {20, 20}, {5, 54}, 0x07);
  // Covers cells that the see-through boxes above also cover, such as column 50 in rows 4 to 6,
  // and so follows them. Its own top right cell, row 4 column 50, is made see-through again
  // further down.
  colour_box(b, {4, 7}, {49, 50}, 0x07);
  shadow_box(b, {7, 7}, {7, 8}, 0x17);
  shadow_box(b, {20, 20}, {3, 4}, 0x17);
  see_through_box(b, {4, 4}, {50, 50});
  see_through_box(b, {9, 9}, {55, 55});

  b.text(2, 26, "↑");
  add_frame(b, {.top = 3, .left = 6, .bottom = 6, .right = 48});
  add_drop_shadow(b, {.side_col = 49,
                      .side_top = 4,
                      .side_bottom = 6,
                      .base_row = 7,
                      .base_left = 7,
                      .base_right = 49});
  add_frame(b, {.top = 8, .left = 1, .bottom = 19, .right = 53});
  add_drop_shadow(b, {.side_col = 54,
                      .side_top = 9,
                      .side_bottom = 19,
                      .base_row = 20,
                      .base_left = 3,
                      .base_right = 54});
  add_texts(b, {{1, 16, "Record will be changed"},
                {4, 8, "You will notice the area below the tile."},
                {5, 8, "informs you of the choice you have made"},
                {10, 5, "This is the main book entry area of SKP, where"},
                {11, 5, "a new book is added, or an old one deleted or"},
                {12, 4, "modified. The action which is about to be taken"},
                {13, 5, "is always shown on the line under the title of"},
                {14, 5, "the screen. Not all of the data on a book will"},
                {15, 5, "fit onto a single screen, so there is a second"},
                {16, 7, "entry page, which you will be shown next."}});

  add_standard_fields(b, {16, 48}, {18, 16}, 0x48, {18, 39});
}

}  // namespace sk
