// MAIN: the welcome screen, with the notice as its setup overlay and the main menu as the next
// screen of its chain. The stored order of its entries is fixed: the texts' pool offsets and the
// entries' references are part of the definition as it has always been stored.
#include <string>
#include <utility>

#include "demo/frame_lines.h"
#include "demo/front_screens.h"
#include "demo/product_title.h"

namespace sk {

using frame_text::gap;
using frame_text::repeat;

ScreenProcedure main_screen() {
  DefinitionBuilder b(global_ref(Proc::MAIN));
  b.screen({.rows = 25,
            .cols = 50,
            .row = 1,
            .col = 16,
            .colour = 0x1B,
            .flags = hflag::kStandard | hflag::kCapture});

  b.box(15, 4, 3, 46, 0x1E);
  b.box(1, 8, 1, 36, 0x4E);
  b.see_through(1, 45, 2, 6);
  b.see_through(1, 1, 2, 7);
  b.box(2, 8, 1, 36, 0x0B);
  b.box(1, 44, 2, 1, 0x0B);
  b.see_through(3, 1, 2, 50);
  b.box(3, 15, 1, 1, 0x0A);  // the colour of the pause prompt
  b.box(22, 1, 4, 50, 0x0F);
  b.see_through(21, 1, 1, 50);
  b.box(6, 2, 1, 48, 0x1F);
  b.box(16, 2, 2, 2, 0x1E);
  b.box(20, 16, 1, 24, 0x1A);
  b.box(18, 17, 1, 19, 0x1E);
  b.box(8, 3, 1, 47, 0x1D);
  b.box(9, 4, 1, 13, 0x1D);
  b.box(18, 33, 1, 1, 0x17);
  b.box(18, 18, 1, 15, 0x1F);

  // The title's half-block shadow, then the double frame with the key legend in its bottom edge.
  // That frame is written out because it is stored unlike the others: its last side line stands
  // apart from the group, and its bottom edge is broken for the legend.
  b.text(1, 44, "▄");
  add_half_blocks(b, 2, 9, 44);
  b.text(5, 1, "╔" + repeat("═", 48) + "╗", true);
  const Ref sides = b.group(6, 1, 13);
  b.text(6, 1, "║" + gap(48) + "║", true, sides);
  b.text(19, 1, "║" + gap(48) + "║", true);
  b.text(20, 1, "╚" + repeat("═", 12) + gap(26) + repeat("═", 10) + "╝", true);
  add_frame(b, {.top = 22, .left = 1, .bottom = 25, .right = 50, .style = LineStyle::kSingle});

  b.text(1, 9, "WELCOME TO THE SHELFKEEPERIUM DEMO");
  b.text(6, 6, "THIS SHORT DEMO SHOULD TAKE ABOUT 10 MIN.");
  b.text(8, 3, "Only a few of the many screens of the full SKP");
  b.text(9, 4, "are included.");
  b.text(9, 18, "Even so, the demo will give you");
  b.text(10, 4, "a good feel for how Shelfkeeperium works and");
  b.text(11, 4, "how easy it is to use.  A few print routines");
  b.text(12, 4, "are included to show the different formats of");
  b.text(13, 4, "its reports.  Press the Esc key to leave the");
  b.text(14, 17, "demo at any point.");
  b.text(16, 4, "Many thanks indeed for your kind interest in");
  b.text(17, 3, "\"" + std::string(kFullTitle) + "\"");
  b.text(18, 18, "Enjoy the demo.");
  b.text(20, 16, "Press ESC to Exit Demo");
  b.text(23, 4, kFullTitle);
  b.text(24, 3, "Copyright 1990-1992, Brambleworth Data Systems");

  b.placeholder(24, 49);
  b.pause(3, 15, 0, "Press Enter to Continue");
  b.placeholder(3, 38);

  ScreenVariant v;
  v.chain = true;
  v.setup = Proc::COPYR;
  v.next = Proc::WELCOME;
  return {b.finish(), std::move(v)};
}

}  // namespace sk
