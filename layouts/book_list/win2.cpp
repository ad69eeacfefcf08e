// WIN2: page 1 of the selected book's data: title, author, subject, description, the purchase
// and the place on the shelves.
#include "layouts/book_list/book_list_layouts.h"
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"

namespace sk {

// Puts colour boxes on a 0x1B screen, then a frame of 25 rows by 80 columns, then the labels with
// their sample values, and last the standard fields. Labels stand outside the boxes and keep the
// screen's colour. A value or hint takes its colour from the box under its first cell, so moving a
// text to another place means moving its box too.
void win2_layout(Layout& b) {
  b.screen({.colour = 0x1B});

  // The hints "(Year)" and "(Mo/Yr)" start in this box. The values to their left have a box of
  // their own that ends at column 23, the last column of "12/90", so the two meet without
  // overlapping.
  colour_box(b, {18, 19}, {24, 34}, 0x17);
  colour_box(b, {20, 20}, {36, 62}, 0x17);
  // The width is that of the longest sample: the first description line has 57 characters and runs
  // from column 19 to 75.
  colour_box(b, {3, 16}, {19, 75}, 0x1E);
  colour_box(b, {18, 19}, {19, 23}, 0x1E);
  colour_box(b, {20, 20}, {31, 32}, 0x1E);
  colour_box(b, {22, 22}, {30, 35}, 0x1E);
  colour_box(b, {18, 19}, {60, 73}, 0x1E);
  colour_box(b, {22, 22}, {63, 74}, 0x1F);
  colour_box(b, {1, 1}, {29, 53}, 0x1D);

  add_frame(b, {.top = 1, .left = 1, .bottom = 25, .right = 80, .gap_left = 28, .gap_right = 54});
  add_texts(b, {{1, 29, "Selected Book Information"},
                {3, 10, "Title  :"},
                {3, 19, "Good Book"},
                {4, 10, "Author :"},
                {4, 19, "Mr. Nice Guy"},
                {5, 3, "Look-Up Subj. :"},
                {5, 19, "Fiction"},
                {6, 9, "Subject :"},
                {6, 19, "Line 1 of Subject"},
                {7, 19, "Line 2 of Subject"},
                {9, 4, "Description :"},
                {9, 19, "Line 1 of Description - enter anything you want about the"},
                {10, 19, "book in these lines."},
                {11, 19, "Line 3 of Description"},
                {12, 19, "Line 4 of Description"},
                {13, 19, "Line 5 of Description"},
                {14, 19, "Line 6 of Descriptiom"},
                {15, 19, "Line 7 of Description"},
                {16, 19, "Line 8 of Description"},
                {18, 6, "Published :"},
                {18, 19, "1992"},
                {18, 24, "(Year)"},
                {18, 53, "Pages :"},
                {18, 61, "12,254,6"},
                {19, 6, "Purchased :"},
                {19, 19, "12/90"},
                {19, 25, "(Mo/Yr)"},
                {19, 44, "Purchase Price :"},
                {19, 61, "$100,000.00"},
                {20, 6, "Condition at purchase :"},
                {20, 31, "MT"},
                {20, 36, "(MT  VF  F  VF  G  P  EL)"},
                {22, 7, "Location (Row/Shelf) :"},
                {22, 30, "A4-S3"},
                {22, 63, "Page 1 of 2"}});

  // The first pair is the cell right after "Page 1 of 2", which fills columns 63 to 73.
  add_standard_fields(b, {22, 74}, {24, 30}, 0x17, {24, 53});
}

}  // namespace sk
