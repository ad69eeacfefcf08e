// SHOWAUTH: the window that points at the sample list's search area. It neither clears nor
// recolours what lies beneath, so the list and SHOWL stay visible around what it paints, and
// its blinking box lays the words of the search prompt out again over the prompt itself.
#include "layouts/book_list/book_list_layouts.h"
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"

namespace sk {

void showauth_layout(Layout& b) {
  b.screen({.rows = 8,
            .cols = 61,
            .row = 2,
            .col = 1,
            .colour = 0x4E,
            .flags = kCapturingWindow | hflag::kNoClear | hflag::kColourOfCurrent,
            .border = 0x00});

  colour_box(b, {1, 7}, {27, 59}, 0x2F);
  colour_box(b, {2, 2}, {26, 26}, 0x2F);
  colour_box(b, {2, 2}, {3, 25}, 0x9A);
  // The spaces between the words keep the list's own colour.
  see_through_box(b, {2, 2}, {10, 10});
  see_through_box(b, {2, 2}, {15, 15});
  see_through_box(b, {2, 2}, {20, 20});
  colour_box(b, {2, 8}, {60, 61}, 0x07);
  colour_box(b, {8, 8}, {31, 60}, 0x07);
  shadow_box(b, {8, 8}, {29, 30}, 0x47);
  see_through_box(b, {2, 2}, {61, 61});

  add_frame(b, {.top = 1, .left = 27, .bottom = 7, .right = 59});
  b.text(2, 26, "◄");
  add_drop_shadow(b, {.side_col = 60,
                      .side_top = 2,
                      .side_bottom = 7,
                      .base_row = 8,
                      .base_left = 29,
                      .base_right = 60,
                      .base_split = 31});
  add_texts(b, {{2, 3, "Authors"},
                {2, 11, "Name"},
                {2, 16, "goes"},
                {2, 21, "here!"},
                {2, 29, "This is the search area. Most"},
                {3, 29, "screens have one at the top,"},
                {4, 29, "where you can enter the value"},
                {5, 29, "which you want to search for."}});

  add_standard_fields(b, {5, 58}, {6, 32}, 0x28, {6, 55});
}

}  // namespace sk
