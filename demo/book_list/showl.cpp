// SHOWL: the window over the right of the sample list that says how list screens work. Before
// it shows its own prompt it lays SHOWAUTH over the search area.
#include "demo/book_list/book_list_layouts.h"
#include "demo/common/frame_lines.h"

namespace sk {

// Builds a window of 16 rows by 52 columns from screen row 2, column 27, so it ends at row 17,
// column 78. The colour areas come first, then frame, shadow, text and prompt, all counted from
// the window's own corner. The frame of SHOWAUTH starts at the same screen row and column, so
// while it is up it covers the upper left of this text.
ScreenProcedure showl() {
  DefinitionBuilder b(global_ref(Proc::SHOWL));
  b.screen({16, 52, 2, 27, 0x4E, hflag::kStandard | hflag::kCapture, 0xFF});

  b.see_through(16, 1, 1, 2);
  b.see_through(1, 51, 2, 2);
  b.shadow(16, 3, 1, 2, 0x17);
  b.box(16, 5, 1, 46, 0x07);
  b.box(3, 51, 14, 2, 0x07);
  // The see-through area over rows 1 and 2 takes in cell (2, 51), where the side shadow starts.
  // This later box colours that cell and leaves (2, 52) see-through.
  b.box(2, 51, 2, 1, 0x07);

  add_frame(b, {.top = 1, .left = 1, .bottom = 15, .right = 50});
  add_drop_shadow(b, {.side_col = 51,
                      .side_top = 2,
                      .side_bottom = 15,
                      .base_row = 16,
                      .base_left = 3,
                      .base_right = 51,
                      .base_split = 5});
  add_texts(b, {{2, 3, "This is how all list screens of SKP look. If"},
                {3, 3, "the list is longer than the screen, use the"},
                {4, 3, "Page Up and Page Down keys to move through it,"},
                {5, 3, "or simply type the author's name and SKP will"},
                {6, 3, "find it for you. Any additional active keys"},
                {7, 3, "are shown in the bottom section of the screen."},
                {8, 3, "The highlighted item is the one that will be"},
                {9, 3, "shown in full when you press F1. The items of"},
                {10, 3, "every list are always shown in alphabetical"},
                {11, 3, "order of the item that you have selected, so"},
                {12, 3, "what you are looking for is always at hand."}});

  add_standard_fields(b, {12, 46}, {14, 15}, 0x48, {14, 38});
  return {b.finish(), leaf_screen(Proc::SHOWAUTH)};
}

}  // namespace sk
