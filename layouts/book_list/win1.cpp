// WIN1: the sample list of books by author, the first entry highlighted, with the search prompt
// at the top and today's date under "Today".
#include "layouts/book_list/book_list_layouts.h"
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"

namespace sk {

void win1_layout(Layout& b) {
  b.screen({.colour = 0x1B});

  colour_box(b, {2, 2}, {31, 51}, 0x4E);
  colour_box(b, {5, 5}, {2, 79}, 0x1F);
  colour_box(b, {2, 2}, {3, 15}, 0x1D);
  colour_box(b, {23, 23}, {2, 79}, 0x1D);
  colour_box(b, {3, 3}, {3, 25}, 0x1A);
  colour_box(b, {7, 9}, {2, 79}, 0x0E);

  add_frame(b, {.top = 1, .left = 1, .bottom = 24, .right = 80, .separators = {4, 6, 22}});
  b.text(2, 52, "▄");
  add_half_blocks(b, 3, 32, 52);

  add_texts(b, {{2, 3, "Enter Author;"},
                {2, 32, "Book List by Author"},
                {2, 70, "Today"},
                {3, 3, "Authors name goes here!"}});
  b.text(5, 3, "Author       Title         Look-Up Subject            Edition   ISBN#    CND",
         true);
  // Five entries of three rows each, every row a text of its own.
  for (int row = 7; row <= 19; row += 3)
    add_texts(
        b, {{row, 3, "Mr. Nice Guy                                          Limited   123456   VF"},
            {row + 1, 16, "Book Title will be here"},
            {row + 2, 30, "Look-Up subject will be here"}});
  b.text(23, 7, "All additional active keys will appear in this section of the screen");

  b.date_display = b.display_item(3, 69, 0x1E, b.date_picture());
  add_standard_fields(b, {3, 77}, {25, 30}, 0x17, {25, 53});
}

}  // namespace sk
