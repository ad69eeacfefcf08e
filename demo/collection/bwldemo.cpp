// BWLDEMO: one sample record of the books-of-interest section, with a paragraph about it.
#include "demo/collection/collection_layouts.h"
#include "demo/common/cell_ranges.h"
#include "demo/common/frame_lines.h"

namespace sk {

// Builds a sample record inside a frame, with a heading above it and a paragraph below. The areas
// are given to ranges::box as first and last row, then first and last column, unlike b.box, which
// takes a corner and a size: {7, 9}, {27, 43} is three rows of 17 columns. Colours, frame, texts
// and prompt follow one another in that order.
ScreenProcedure bwldemo_screen() {
  using ranges::box;
  DefinitionBuilder b(global_ref(Proc::BWLDEMO));
  b.screen({.colour = 0x1B});
  box(b, {5, 5}, {32, 50}, 0x4E);
  box(b, {7, 9}, {27, 43}, 0x1F);
  box(b, {16, 16}, {64, 69}, 0x1F);
  box(b, {10, 10}, {64, 70}, 0x1F);
  box(b, {19, 22}, {5, 80}, 0x1E);
  box(b, {10, 10}, {27, 30}, 0x1F);
  box(b, {11, 16}, {27, 49}, 0x1F);
  box(b, {10, 10}, {47, 51}, 0x1F);
  // The subject has 18 characters and runs from column 27 to 44, one past the box for rows 7 to 9,
  // so row 9 gets two more columns.
  box(b, {9, 9}, {44, 45}, 0x1F);
  box(b, {2, 2}, {13, 67}, 0x1D);

  // The separator in row 6 parts the title in row 5 from the fields below.
  add_frame(b, {.top = 4, .left = 7, .bottom = 17, .right = 74, .separators = {6}});
  b.text(2, 14, "This is a sample screen of data for Books of Interest.");
  b.text(5, 33, "Books of Interest");
  b.text(7, 19, "Title :");
  b.text(7, 27, "Book I Want");
  b.text(8, 18, "Author :");
  b.text(8, 27, "Mr. Nice Guy");
  b.text(9, 17, "Subject :");
  b.text(9, 27, "All About Mr. Nice");
  b.text(10, 10, "Year Published :");
  b.text(10, 27, "1991");
  b.text(10, 35, "Date Seen :");
  b.text(10, 47, "12/91");
  b.text(10, 56, "Price :");
  b.text(10, 64, "$100.00");
  b.text(11, 15, "Condition :");
  b.text(11, 27, "Cover good, pages exlt.");
  b.text(12, 13, "Description :");
  b.text(12, 27, "Line 1 of Description");
  b.text(13, 27, "Line 2 of Description");
  b.text(14, 27, "Line 3 of Description");
  b.text(15, 13, "Dealer Name :");
  b.text(15, 27, "Good Books, Inc.");
  b.text(16, 18, "ISBN # :");
  b.text(16, 27, "123456ABC");
  b.text(16, 52, "Cover Type :");
  b.text(16, 65, "Paper");
  b.text(19, 8, "This is the information kept for each book in the Books of Interest");
  b.text(20, 7, "section. Its list screen is just like the one for the main book list,");
  b.text(21, 6, "only it shows your books of interest. The list can also be printed, so");
  b.text(22, 15, "you can take it along to book shows or to the shops.");

  b.placeholder(22, 67);
  b.pause(24, 30, 0x17, kContinuePrompt);
  b.placeholder(24, 53);
  // The empty variant names no overlay and no next screen, as in this screen's row of
  // kCollectionScreens.
  return {b.finish(), {}};
}

}  // namespace sk
