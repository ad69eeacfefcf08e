// WIN3: page 2 of the selected book's data: additional data, the current value, ISBN, cover
// and edition.
#include "layouts/book_list/book_list_layouts.h"
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"

namespace sk {

// Repeats the scheme of the first page: boxes, a frame with the same gap for the same title,
// texts, then the standard fields. Several values share a row with labels, so they get separate
// narrow boxes, and the columns between them keep the screen's 0x1B.
void win3_layout(Layout& b) {
  b.screen({.colour = 0x1B});

  colour_box(b, {23, 23}, {66, 76}, 0x1F);
  // Reaches column 79, the last one inside the frame, whose right side stands in column 80.
  colour_box(b, {7, 12}, {9, 79}, 0x1E);
  // Ends with the last digit of "$100,000.00" in column 43, so "as of" at column 48 stays in the
  // screen's colour.
  colour_box(b, {14, 14}, {33, 43}, 0x1E);
  colour_box(b, {14, 14}, {55, 62}, 0x1E);
  colour_box(b, {16, 16}, {33, 35}, 0x1E);
  colour_box(b, {18, 18}, {33, 49}, 0x1E);
  colour_box(b, {18, 18}, {63, 68}, 0x1E);
  colour_box(b, {20, 20}, {33, 39}, 0x1E);
  colour_box(b, {20, 20}, {42, 70}, 0x17);
  colour_box(b, {1, 1}, {28, 53}, 0x1D);

  add_frame(b, {.top = 1, .left = 1, .bottom = 25, .right = 80, .gap_left = 28, .gap_right = 54});
  add_texts(b, {{1, 29, "Selected Book Information"},
                {5, 9, "Additional Description or Data :"},
                {7, 9, "Line 1 of Additional Data - again you can enter anything you want to"},
                {8, 9, "display in this area."},
                {9, 9, "Line 3 of Additional Data"},
                {10, 9, "Line 4 of Additional Data"},
                {11, 9, "Line 5 of Additional Data"},
                {12, 9, "Line 6 of Additional Data"},
                {14, 9, "Current Value of Book :"},
                {14, 33, "$100,000.00"},
                {14, 48, "as of"},
                {14, 55, "12/12/91"},
                {16, 12, "Cond. @ value date :"},
                {16, 33, "MT"},
                {18, 19, "ISBN Number :"},
                {18, 33, "123456ABC"},
                {18, 50, "Cover Type :"},
                {18, 63, "Paper"},
                {20, 23, "Edition :"},
                {20, 33, "Limited"},
                {20, 42, "(limited, trade, 1st, etc.)"},
                {23, 66, "Page 2 of 2"}});

  // Row 23, column 77 directly follows "Page 2 of 2", which ends in column 76.
  add_standard_fields(b, {23, 77}, {24, 30}, 0x17, {24, 53});
}

}  // namespace sk
