// W1HELP: the help screen of the book-list menu picture: help on help screens themselves.
#include "layouts/book_list/book_list_layouts.h"
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"

namespace sk {

void w1help_layout(Layout& b) {
  b.screen({.colour = 0x1B});

  // The 2 in 0x2E is the green background that the text below promises for help screens, so the
  // two have to change together.
  colour_box(b, {3, 16}, {12, 68}, 0x2E);
  colour_box(b, {17, 19}, {12, 70}, 0x1E);
  colour_box(b, {4, 16}, {69, 69}, 0x17);
  // Row 17 also lies in the 0x1E box above, so this has to come later; only columns 12-14 and 70
  // of that row keep 0x1E.
  colour_box(b, {17, 17}, {15, 69}, 0x17);

  // The gap in the top edge makes room for the title: "HELP ON HELP" fills columns 35-46 of row 3,
  // and columns 34 and 47 leave a blank on either side.
  add_frame(b, {.top = 3, .left = 12, .bottom = 16, .right = 68, .gap_left = 34, .gap_right = 47});
  add_drop_shadow(b, {.side_col = 69,
                      .side_top = 4,
                      .side_bottom = 16,
                      .base_row = 17,
                      .base_left = 15,
                      .base_right = 69});
  add_texts(b, {{3, 35, "HELP ON HELP"},
                {5, 16, "To view a full help screen see Add/Delete/Modify."},
                {7, 19, "Help screens always have a green background."},
                {8, 16, "On a colour monitor, each kind of screen is shown"},
                {9, 17, "in its own colours, so that you can tell at once"},
                {10, 18, "where you are. Every screen that offers a help"},
                {11, 23, "window tells you so at its very top."},
                {12, 17, "The help screen of each area explains every key"},
                {13, 17, "that is active there, and each of its functions."}});

  add_standard_fields(b, {13, 65}, {15, 29}, 0x2F, {15, 52});
}

}  // namespace sk
