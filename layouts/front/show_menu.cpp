// SHOW_MENU: help on using the main menu, a small window at its top left. Its right-hand
// columns look through to the menu's first item and make that item's words blink.
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"
#include "layouts/front/front_layouts.h"

namespace sk {

void show_menu_layout(Layout& b) {
  b.screen({.rows = 10, .cols = 46, .row = 2, .col = 2, .colour = 0x4E, .flags = kCapturingWindow});

  see_through_box(b, {10, 10}, {1, 29});
  shadow_box(b, {10, 10}, {30, 30}, 0x07);
  shadow_box(b, {1, 10}, {31, 32}, 0x07);
  colour_box(b, {6, 6}, {31, 31}, 0x4E);
  see_through_box(b, {1, 10}, {33, 46});
  colour_box(b, {6, 6}, {33, 36}, 0x8E);
  colour_box(b, {6, 6}, {38, 41}, 0x8E);
  colour_box(b, {6, 6}, {43, 46}, 0x8E);
  see_through_box(b, {3, 5}, {31, 31});
  colour_box(b, {2, 2}, {31, 31}, 0x07);
  colour_box(b, {3, 10}, {32, 32}, 0x07);
  see_through_box(b, {2, 2}, {32, 32});

  add_frame(b, {.top = 1, .left = 1, .bottom = 9, .right = 30});
  add_drop_shadow(b, {.side_col = 31,
                      .side_top = 2,
                      .side_bottom = 9,
                      .side_break = 6,
                      .base_row = 10,
                      .base_left = 3,
                      .base_right = 31});

  add_texts(b, {{2, 3, "Use the arrow keys to move"},
                {3, 4, "through the menu items."},
                {4, 3, "When the item you want is"},
                {5, 3, "highlighted, as the one to"},
                {6, 3, "the right is, hit Enter to"},
                {7, 7, "view its screens."},
                {6, 31, "►"},
                {6, 33, "Book"},
                {6, 38, "List"},
                {6, 43, "Demo"}});

  add_standard_fields(b, {7, 24}, {8, 5}, 0x48, {8, 28});
}

}  // namespace sk
