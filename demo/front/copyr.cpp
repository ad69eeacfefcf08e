// COPYR: the distribution notice that MAIN lays over the welcome screen before it waits. Enter
// starts the demo; Esc here ends it, since MAIN then sees the Esc as its own first key.
#include "demo/common/frame_lines.h"
#include "demo/front/front_layouts.h"

namespace sk {

ScreenProcedure copyr_screen() {
  DefinitionBuilder b(global_ref(Proc::COPYR));
  b.screen({.rows = 19, .cols = 58, .row = 3, .col = 12, .colour = 0x0F});

  b.box(2, 3, 7, 54, 0x4F);
  b.box(11, 3, 3, 54, 0x7F);
  b.box(16, 3, 3, 54, 0x1F);
  b.box(5, 18, 3, 32, 0x4E);
  // The outer frame's colour, edge by edge.
  b.box(2, 1, 17, 1, 0x0C);
  b.box(19, 1, 1, 57, 0x0C);
  b.box(2, 58, 18, 1, 0x0C);
  b.box(1, 1, 1, 58, 0x0C);

  add_frame(b, {.top = 1, .left = 1, .bottom = 19, .right = 58});
  add_frame(b, {.top = 2, .left = 3, .bottom = 8, .right = 56});
  add_frame(b, {.top = 11, .left = 3, .bottom = 13, .right = 56});
  add_frame(b, {.top = 16, .left = 3, .bottom = 18, .right = 56});

  b.text(5, 18, "Brambleworth Data Systems");

  b.placeholder(12, 49);
  b.pause(17, 18, 0x1F, "Press Enter to Start Demo");
  b.placeholder(17, 43);

  return {b.finish(), {}};
}

}  // namespace sk
