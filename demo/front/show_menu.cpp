// SHOW_MENU: help on using the main menu, laid over it before the menu waits. Its right-hand
// columns look through to the menu's first item and make that item's words blink.
#include "demo/common/frame_lines.h"
#include "demo/front/front_layouts.h"

namespace sk {

ScreenProcedure show_menu_screen() {
  DefinitionBuilder b(global_ref(Proc::SHOW_MENU));
  b.screen({.rows = 10,
            .cols = 46,
            .row = 2,
            .col = 2,
            .colour = 0x4E,
            .flags = hflag::kStandard | hflag::kCapture});

  b.see_through(10, 1, 1, 29);
  b.shadow(10, 30, 1, 1, 0x07);
  b.shadow(1, 31, 10, 2, 0x07);
  b.box(6, 31, 1, 1, 0x4E);
  b.see_through(1, 33, 10, 14);
  b.box(6, 33, 1, 4, 0x8E);
  b.box(6, 38, 1, 4, 0x8E);
  b.box(6, 43, 1, 4, 0x8E);
  b.see_through(3, 31, 3, 1);
  b.box(2, 31, 1, 1, 0x07);
  b.box(3, 32, 8, 1, 0x07);
  b.see_through(2, 32, 1, 1);

  add_frame(b, {.top = 1, .left = 1, .bottom = 9, .right = 30});
  add_drop_shadow(b, {.side_col = 31,
                      .side_top = 2,
                      .side_bottom = 9,
                      .side_break = 6,
                      .base_row = 10,
                      .base_left = 3,
                      .base_right = 31});

  b.text(2, 3, "Use the arrow keys to move");
  b.text(3, 4, "through the menu items.");
  b.text(4, 3, "When the item you want is");
  b.text(5, 3, "highlighted, as the one to");
  b.text(6, 3, "the right is, hit Enter to");
  b.text(7, 7, "view its screens.");
  b.text(6, 31, "►");
  b.text(6, 33, "Book");
  b.text(6, 38, "List");
  b.text(6, 43, "Demo");

  b.placeholder(7, 24);
  b.pause(8, 5, 0x48, "Press Enter to Continue");
  b.placeholder(8, 28);

  return {b.finish(), {}};
}

}  // namespace sk
