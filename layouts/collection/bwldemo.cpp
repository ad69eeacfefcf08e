// BWLDEMO: one sample record of the books-of-interest section, with a paragraph about it.
#include "layouts/collection/collection_layouts.h"
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"

namespace sk {

// Shows a title line, a framed record and an explanatory paragraph below it. Inside the frame the
// labels end in column 25 and the first value of each row starts in column 27. The boxes follow
// the lengths of the sample values, so a longer sample may need a wider box.
void bwldemo_layout(Layout& b) {
  b.screen({.colour = 0x1B});

  colour_box(b, {5, 5}, {32, 50}, 0x4E);
  colour_box(b, {7, 9}, {27, 43}, 0x1F);
  colour_box(b, {16, 16}, {64, 69}, 0x1F);
  colour_box(b, {10, 10}, {64, 70}, 0x1F);
  colour_box(b, {19, 22}, {5, 80}, 0x1E);
  // Row 10 holds three values, so it has three boxes, at columns 27, 47 and 64, with the labels
  // "Date Seen :" and "Price :" left in the screen's colour between them.
  colour_box(b, {10, 10}, {27, 30}, 0x1F);
  colour_box(b, {11, 16}, {27, 49}, 0x1F);
  colour_box(b, {10, 10}, {47, 51}, 0x1F);
  // Widens the box of rows 7 to 9 for this row alone: "All About Mr. Nice" ends in column 44, one
  // past that box.
  colour_box(b, {9, 9}, {44, 45}, 0x1F);
  colour_box(b, {2, 2}, {13, 67}, 0x1D);

  // The separator in row 6 leaves a single side line above it, row 5, which is stored without a
  // group; rows 7 to 16 below it become a group of 10.
  add_frame(b, {.top = 4, .left = 7, .bottom = 17, .right = 74, .separators = {6}});
  add_texts(b, {{2, 14, "This is a sample screen of data for Books of Interest."},
                {5, 33, "Books of Interest"},
                {7, 19, "Title :"},
                {7, 27, "Book I Want"},
                {8, 18, "Author :"},
                {8, 27, "Mr. Nice Guy"},
                {9, 17, "Subject :"},
                {9, 27, "All About Mr. Nice"},
                {10, 10, "Year Published :"},
                {10, 27, "1991"},
                {10, 35, "Date Seen :"},
                {10, 47, "12/91"},
                {10, 56, "Price :"},
                {10, 64, "$100.00"},
                {11, 15, "Condition :"},
                {11, 27, "Cover good, pages exlt."},
                {12, 13, "Description :"},
                {12, 27, "Line 1 of Description"},
                {13, 27, "Line 2 of Description"},
                {14, 27, "Line 3 of Description"},
                {15, 13, "Dealer Name :"},
                {15, 27, "Good Books, Inc."},
                {16, 18, "ISBN # :"},
                {16, 27, "123456ABC"},
                {16, 52, "Cover Type :"},
                {16, 65, "Paper"},
                {19, 8, "This is the information kept for each book in the Books of Interest"},
                {20, 7, "section. Its list screen is just like the one for the main book list,"},
                {21, 6, "only it shows your books of interest. The list can also be printed, so"},
                {22, 15, "you can take it along to book shows or to the shops."}});

  add_standard_fields(b, {22, 67}, {24, 30}, 0x17, {24, 53});
}

}  // namespace sk
