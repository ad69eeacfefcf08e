// DD: one sample dealer record. SHOWT is laid over it first to point out its record-status
// line, "Record will be added", under the title.
#include "demo/collection/collection_layouts.h"
#include "demo/common/cell_ranges.h"
#include "demo/common/frame_lines.h"

namespace sk {

// Builds a dealer record in a frame over rows 2 to 17, with a paragraph under it, and names the
// window that is laid over it before the prompt. One large box colours the values of rows 6 to 16,
// and smaller boxes after it correct the rows that differ, so their order matters.
ScreenProcedure dd_screen() {
  using ranges::box;
  DefinitionBuilder b(global_ref(Proc::DD));
  b.screen({.colour = 0x1B});
  box(b, {3, 3}, {28, 54}, 0x4E);
  box(b, {4, 4}, {30, 51}, 0x7F);
  box(b, {6, 16}, {34, 51}, 0x1F);
  // The two lines of extra data are 20 characters long and end at column 53, two past the large
  // box.
  box(b, {15, 16}, {51, 53}, 0x1F);
  // In row 10 the large box runs into the label "Ext :", which starts at column 51; this puts the
  // screen colour back there.
  box(b, {10, 10}, {50, 51}, 0x1B);
  box(b, {10, 10}, {56, 61}, 0x1F);
  box(b, {19, 23}, {3, 80}, 0x1E);

  add_frame(b, {.top = 2, .left = 17, .bottom = 17, .right = 63, .separators = {5}});
  b.text(3, 29, "Dealer Information/Rating");
  b.text(4, 31, "Record will be added");
  b.text(6, 20, "Dealer Name :");
  b.text(6, 34, "Good Book Store");
  b.text(7, 24, "Address :");
  b.text(7, 34, "1234 Any Street");
  b.text(8, 34, "AnyTown, AnyState");
  b.text(9, 28, "Zip :");
  b.text(9, 34, "12345-1234");
  b.text(10, 26, "Phone :");
  b.text(10, 34, "(123)-123-1234");
  b.text(10, 51, "Ext :");
  b.text(10, 57, "1234");
  b.text(11, 28, "Fax :");
  b.text(11, 34, "(123)-123-1234");
  b.text(12, 25, "Rating :");
  b.text(12, 34, "C (Avg)");
  b.text(13, 27, "Name :");
  b.text(13, 34, "Mr. Nice Guy");
  b.text(14, 26, "Title :");
  b.text(14, 34, "Owner");
  b.text(15, 26, "Extra :");
  b.text(15, 34, "Line 1 of Extra Data");
  b.text(16, 34, "Line 2 of Extra Data");
  b.text(19, 4, "In this section of SKP you record all the dealers you have contacted and");
  b.text(20, 4, "give each of them a rating for your own future reference. The list of all");
  b.text(21, 4, "dealers can be shown in order of dealer name or in order of rating, and a");
  b.text(22, 4, "printout can be made of just the highlighted dealer or of the whole list");
  b.text(23, 4, "of dealers, whichever you may need.");

  b.placeholder(23, 39);
  b.pause(25, 30, 0x17, kContinuePrompt);
  b.placeholder(25, 53);
  ScreenVariant v;
  // Only the overlay is set. The chain flag and the next screen keep their defaults, since the
  // record leads to no further screen.
  v.setup = Proc::SHOWT;
  return {b.finish(), v};
}

}  // namespace sk
