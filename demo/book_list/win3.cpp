// WIN3: page 2 of the selected book's data. A chain screen: SHOWP2 explains the page first,
// Enter goes on to the print-routines screen.
#include "demo/book_list/book_list_layouts.h"
#include "demo/common/frame_lines.h"

namespace sk {

// Builds the second form in the same way as WIN2: colour areas, then a frame with a gap for the
// same title, then labels and values, then the prompt. The labels lie outside the boxes and so
// stay in the screen colour 0x1B.
ScreenProcedure win3() {
  DefinitionBuilder b(global_ref(Proc::WIN3));
  b.screen({25, 80, 1, 1, 0x1B, hflag::kStandard, 0xFF});

  b.box(23, 66, 1, 11, 0x1F);
  // Six rows, 7 to 12, one for each line of additional data. From column 9, 71 columns end at 79,
  // right beside the frame's edge in column 80.
  b.box(7, 9, 6, 71, 0x1E);
  b.box(14, 33, 1, 11, 0x1E);
  b.box(14, 55, 1, 8, 0x1E);
  b.box(16, 33, 1, 3, 0x1E);
  b.box(18, 33, 1, 17, 0x1E);
  b.box(18, 63, 1, 6, 0x1E);
  b.box(20, 33, 1, 7, 0x1E);
  b.box(20, 42, 1, 29, 0x17);
  b.box(1, 28, 1, 26, 0x1D);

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

  // The first position is the cell just past the last text: column 66 plus the 11 characters of
  // the page number gives 77.
  add_standard_fields(b, {23, 77}, {24, 30}, 0x17, {24, 53});
  return {b.finish(), chain_screen(Proc::SHOWP2, Proc::PRNTME)};
}

}  // namespace sk
