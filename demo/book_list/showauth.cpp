// SHOWAUTH: the window that points at the sample list's search area. It neither clears nor
// recolours what lies beneath, so the list and SHOWL stay visible around what it paints, and
// its blinking box lays the words of the search prompt out again over the prompt itself.
#include "demo/book_list/book_list_layouts.h"
#include "demo/common/frame_lines.h"

namespace sk {

ScreenProcedure showauth() {
  DefinitionBuilder b(global_ref(Proc::SHOWAUTH));
  b.screen({8, 61, 2, 1, 0x4E,
            hflag::kStandard | hflag::kCapture | hflag::kNoClear | hflag::kColourOfCurrent, 0x00});

  b.box(1, 27, 7, 33, 0x2F);
  b.box(2, 26, 1, 1, 0x2F);
  b.box(2, 3, 1, 23, 0x9A);
  // The spaces between the words keep the list's own colour.
  b.see_through(2, 10, 1, 1);
  b.see_through(2, 15, 1, 1);
  b.see_through(2, 20, 1, 1);
  b.box(2, 60, 7, 2, 0x07);
  b.box(8, 31, 1, 30, 0x07);
  b.shadow(8, 29, 1, 2, 0x47);
  b.see_through(2, 61, 1, 1);

  add_frame(b, {.top = 1, .left = 27, .bottom = 7, .right = 59});
  b.text(2, 26, "◄");
  add_drop_shadow(b, {.side_col = 60,
                      .side_top = 2,
                      .side_bottom = 7,
                      .base_row = 8,
                      .base_left = 29,
                      .base_right = 60,
                      .base_split = 31});
  add_texts(b, {{2, 3, "Authors"},
                {2, 11, "Name"},
                {2, 16, "goes"},
                {2, 21, "here!"},
                {2, 29, "This is the search area. Most"},
                {3, 29, "screens have one at the top,"},
                {4, 29, "where you can enter the value"},
                {5, 29, "which you want to search for."}});

  add_standard_fields(b, {5, 58}, {6, 32}, 0x28, {6, 55});
  return {b.finish(), leaf_screen()};
}

}  // namespace sk
