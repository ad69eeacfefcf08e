// WIN2: page 1 of the selected book's data. A chain screen: SHOWDATA explains the two pages
// first, Enter goes on to page 2.
#include "demo/book_list/book_list_layouts.h"
#include "demo/common/frame_lines.h"

namespace sk {

// Builds a form that fills the screen of 25 rows by 80 columns, so its positions are screen
// positions. The colour areas are laid apart from the texts they belong to: whoever moves or
// lengthens a text has to fit its box as well. The finished definition is returned together with
// the overlay that comes before the prompt and the screen that follows it.
ScreenProcedure win2() {
  DefinitionBuilder b(global_ref(Proc::WIN2));
  b.screen({25, 80, 1, 1, 0x1B, hflag::kStandard, 0xFF});

  b.box(18, 24, 2, 11, 0x17);
  b.box(20, 36, 1, 27, 0x17);
  // The 0x1E boxes lie under the sample values, the 0x17 ones under the hints in brackets. This
  // one is 57 columns wide, just enough for the longest description line, which fills columns 19
  // to 75.
  b.box(3, 19, 14, 57, 0x1E);
  b.box(18, 19, 2, 5, 0x1E);
  b.box(20, 31, 1, 2, 0x1E);
  b.box(22, 30, 1, 6, 0x1E);
  b.box(18, 60, 2, 14, 0x1E);
  b.box(22, 63, 1, 12, 0x1F);
  b.box(1, 29, 1, 25, 0x1D);

  // The gap in the top edge, from column 28 to 54, makes room for the title, whose 25 characters
  // take columns 29 to 53.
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

  add_standard_fields(b, {22, 74}, {24, 30}, 0x17, {24, 53});
  return {b.finish(), chain_screen(Proc::SHOWDATA, Proc::WIN3)};
}

}  // namespace sk
