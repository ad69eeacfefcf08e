// IDDEMO: page 1 of the book entry form, first covered by ADDONE, which points out its
// record-status line. Enter goes on to page 2 (SECPAGE).
#include <string>

#include "demo/collection/collection_layouts.h"
#include "demo/common/cell_ranges.h"
#include "demo/common/frame_lines.h"

namespace sk {

// Builds the first page of the form, with its title in a gap of the frame's top edge and the
// record status in row 2. Values, hints and status get their colour areas before any text is
// written. The variant then makes it a link in the chain, with an overlay before its prompt and a
// next screen after it.
ScreenProcedure iddemo_screen() {
  using ranges::box;
  DefinitionBuilder b(global_ref(Proc::IDDEMO));
  b.screen({.colour = 0x1B});
  box(b, {4, 9}, {15, 38}, 0x1F);
  box(b, {10, 17}, {18, 40}, 0x1F);
  box(b, {19, 20}, {16, 20}, 0x1F);
  box(b, {19, 20}, {21, 29}, 0x17);
  box(b, {21, 21}, {32, 49}, 0x17);
  box(b, {21, 21}, {27, 28}, 0x1F);
  box(b, {22, 22}, {27, 33}, 0x1F);
  box(b, {19, 20}, {63, 75}, 0x1F);
  box(b, {1, 1}, {28, 53}, 0x4E);
  box(b, {2, 2}, {29, 52}, 0x7F);

  add_frame(b, {.top = 1,
                .left = 1,
                .bottom = 25,
                .right = 80,
                .gap_left = 27,
                .gap_right = 54,
                .separators = {3}});
  b.text(1, 29, "Add/Delete/Modify Record");
  b.text(2, 30, "Record will be changed");
  b.text(4, 8, "Title :");
  b.text(4, 16, "Good Book");
  b.text(5, 7, "Author :");
  b.text(5, 16, "Mr. Nice Guy");
  b.text(6, 6, "Look-Up :");
  b.text(6, 16, "Fantasy");
  b.text(7, 6, "Subject :");
  b.text(7, 16, "All about Mr. Nice Guy");
  b.text(8, 14, ":");
  b.text(8, 16, "Line 2 of subject");
  b.text(10, 5, "Description :");
  b.text(10, 19, "Line 1 of Description");
  for (int line = 2; line <= 8; ++line) {
    b.text(9 + line, 17, ":");
    b.text(9 + line, 19, "Line " + std::to_string(line) + " of Description");
  }
  b.text(19, 4, "Published :");
  b.text(19, 16, "1991");
  b.text(19, 21, "(Year)");
  b.text(19, 56, "Pages :");
  b.text(19, 64, "12,123,12");
  b.text(20, 4, "Purchased :");
  b.text(20, 16, "12/92");
  b.text(20, 22, "(Mo/Yr)");
  b.text(20, 47, "Purchase Price :");
  b.text(20, 64, "$100,000.00");
  b.text(21, 3, "Condition at purchase :");
  b.text(21, 27, "MT");
  b.text(21, 32, "MT VF F VG G P EL");
  b.text(22, 4, "Location (row/shelf) :");
  b.text(22, 27, "A5,S6");

  // This position follows the last text: "A5,S6" fills columns 27 to 31, so the next free cell is
  // 32.
  b.placeholder(22, 32);
  b.pause(24, 30, 0x17, kContinuePrompt);
  b.placeholder(24, 53);
  ScreenVariant v;
  v.chain = true;
  v.setup = Proc::ADDONE;
  v.next = Proc::SECPAGE;
  return {b.finish(), v};
}

}  // namespace sk
