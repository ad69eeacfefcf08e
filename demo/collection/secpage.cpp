// SECPAGE: page 2 of the book entry form. It has no window of its own to explain it; Enter
// goes on to the list of titles (SHOWLE).
#include <string>

#include "demo/collection/collection_layouts.h"
#include "demo/common/cell_ranges.h"
#include "demo/common/frame_lines.h"

namespace sk {

// Builds the second page of the form in a smaller frame, rows 2 to 20, so that the paragraph can
// stand below it in rows 21 to 23 and the prompt in row 25. Apart from the additional data, which
// a loop writes, each text is placed singly over colour areas laid out before.
ScreenProcedure secpage_screen() {
  using ranges::box;
  DefinitionBuilder b(global_ref(Proc::SECPAGE));
  b.screen({.colour = 0x1B});
  box(b, {3, 3}, {32, 49}, 0x4E);
  box(b, {4, 4}, {29, 52}, 0x7F);
  box(b, {7, 14}, {11, 40}, 0x1F);
  box(b, {16, 16}, {35, 45}, 0x1F);
  box(b, {16, 16}, {56, 63}, 0x1F);
  box(b, {18, 18}, {65, 70}, 0x1F);
  box(b, {18, 19}, {27, 36}, 0x1F);
  box(b, {17, 17}, {35, 36}, 0x1F);
  box(b, {17, 17}, {41, 57}, 0x17);

  add_frame(b, {.top = 2, .left = 8, .bottom = 20, .right = 73});
  b.text(3, 33, "Extra Data Input");
  b.text(4, 30, "Record will be changed");
  b.text(6, 11, "Additional Description or Data");
  for (int line = 1; line <= 8; ++line)
    b.text(6 + line, 11, "Line " + std::to_string(line) + " of additional data");
  b.text(16, 11, "Current value of Book :");
  b.text(16, 35, "$100,000.00");
  b.text(16, 49, "as of");
  b.text(16, 56, "00/00/00");
  b.text(17, 14, "Cond. @ value date :");
  b.text(17, 35, "MT");
  b.text(17, 41, "MT VF F VG G P EL");
  b.text(18, 13, "ISBN Number :");
  b.text(18, 27, "123456ABC");
  b.text(18, 52, "Cover Type :");
  b.text(18, 65, "Paper");
  b.text(19, 17, "Edition :");
  b.text(19, 27, "Ltd");
  b.text(21, 5, "This is the second page of a book's data. After it has been entered, SKP");
  b.text(22, 5, "offers a small scrolling view of the book, and from that view the whole");
  b.text(23, 9, "expanded page of the book can also be printed with one key press.");

  b.placeholder(23, 74);
  b.pause(25, 30, 0x17, kContinuePrompt);
  b.placeholder(25, 53);
  ScreenVariant v;
  // The chain flag goes with the next screen here; setup is left at its default because no overlay
  // covers this page.
  v.chain = true;
  v.next = Proc::SHOWLE;
  return {b.finish(), v};
}

}  // namespace sk
