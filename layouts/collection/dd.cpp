// DD: one sample dealer record, its record-status line "Record will be added" under the title,
// and a paragraph about the dealer section.
#include "layouts/collection/collection_layouts.h"
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"

namespace sk {

// Frames a sample record in the middle of the screen, with its heading and status line above a
// separator and the data below, and puts the paragraph under the frame. SHOWT lays its window over
// this screen and repaints the status line, so that line's place and width are shared between the
// two layouts.
void dd_layout(Layout& b) {
  b.screen({.colour = 0x1B});

  colour_box(b, {3, 3}, {28, 54}, 0x4E);
  colour_box(b, {4, 4}, {30, 51}, 0x7F);
  colour_box(b, {6, 16}, {34, 51}, 0x1F);
  // The extra data lines run from column 34 to 53, two columns past the large box, so rows 15 and
  // 16 are widened here.
  colour_box(b, {15, 16}, {51, 53}, 0x1F);
  // Gives the screen's colour back to the start of "Ext :" in column 51, which lies inside the
  // large 0x1F box; it therefore has to come after that box.
  colour_box(b, {10, 10}, {50, 51}, 0x1B);
  colour_box(b, {10, 10}, {56, 61}, 0x1F);
  colour_box(b, {19, 23}, {3, 80}, 0x1E);

  add_frame(b, {.top = 2, .left = 17, .bottom = 17, .right = 63, .separators = {5}});
  add_texts(b,
            {{3, 29, "Dealer Information/Rating"},
             {4, 31, "Record will be added"},
             {6, 20, "Dealer Name :"},
             {6, 34, "Good Book Store"},
             {7, 24, "Address :"},
             {7, 34, "1234 Any Street"},
             {8, 34, "AnyTown, AnyState"},
             {9, 28, "Zip :"},
             {9, 34, "12345-1234"},
             {10, 26, "Phone :"},
             {10, 34, "(123)-123-1234"},
             {10, 51, "Ext :"},
             {10, 57, "1234"},
             {11, 28, "Fax :"},
             {11, 34, "(123)-123-1234"},
             {12, 25, "Rating :"},
             {12, 34, "C (Avg)"},
             {13, 27, "Name :"},
             {13, 34, "Mr. Nice Guy"},
             {14, 26, "Title :"},
             {14, 34, "Owner"},
             {15, 26, "Extra :"},
             {15, 34, "Line 1 of Extra Data"},
             {16, 34, "Line 2 of Extra Data"},
             {19, 4, "In this section of SKP you record all the dealers you have contacted and"},
             {20, 4, "give each of them a rating for your own future reference. The list of all"},
             {21, 4, "dealers can be shown in order of dealer name or in order of rating, and a"},
             {22, 4, "printout can be made of just the highlighted dealer or of the whole list"},
             {23, 4, "of dealers, whichever you may need."}});

  add_standard_fields(b, {23, 39}, {25, 30}, 0x17, {25, 53});
}

}  // namespace sk
