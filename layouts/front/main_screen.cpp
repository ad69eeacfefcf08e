// MAIN: the welcome screen, a window over the middle of the screen with the title, a word of
// welcome and the copyright lines. The stored order of its entries is fixed: the texts' pool
// offsets and the entries' references are part of the definition as it has always been stored.
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"
#include "layouts/common/product_title.h"
#include "layouts/front/front_layouts.h"

namespace sk {

using frame_text::gap;
using frame_text::repeat;

void main_layout(Layout& b) {
  b.screen(
      {.rows = 25, .cols = 50, .row = 1, .col = 16, .colour = 0x1B, .flags = kCapturingWindow});

  colour_box(b, {15, 17}, {4, 49}, 0x1E);
  colour_box(b, {1, 1}, {8, 43}, 0x4E);
  see_through_box(b, {1, 2}, {45, 50});
  see_through_box(b, {1, 2}, {1, 7});
  colour_box(b, {2, 2}, {8, 43}, 0x0B);
  colour_box(b, {1, 2}, {44, 44}, 0x0B);
  see_through_box(b, {3, 4}, {1, 50});
  colour_box(b, {3, 3}, {15, 15}, 0x0A);  // the colour of the pause prompt
  colour_box(b, {22, 25}, {1, 50}, 0x0F);
  see_through_box(b, {21, 21}, {1, 50});
  colour_box(b, {6, 6}, {2, 49}, 0x1F);
  colour_box(b, {16, 17}, {2, 3}, 0x1E);
  colour_box(b, {20, 20}, {16, 39}, 0x1A);
  colour_box(b, {18, 18}, {17, 35}, 0x1E);
  colour_box(b, {8, 8}, {3, 49}, 0x1D);
  colour_box(b, {9, 9}, {4, 16}, 0x1D);
  colour_box(b, {18, 18}, {33, 33}, 0x17);
  colour_box(b, {18, 18}, {18, 32}, 0x1F);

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

  add_texts(b, {{1, 9, "WELCOME TO THE SHELFKEEPERIUM DEMO"},
                {6, 6, "THIS SHORT DEMO SHOULD TAKE ABOUT 10 MIN."},
                {8, 3, "Only a few of the many screens of the full SKP"},
                {9, 4, "are included."},
                {9, 18, "Even so, the demo will give you"},
                {10, 4, "a good feel for how Shelfkeeperium works and"},
                {11, 4, "how easy it is to use.  A few print routines"},
                {12, 4, "are included to show the different formats of"},
                {13, 4, "its reports.  Press the Esc key to leave the"},
                {14, 17, "demo at any point."},
                {16, 4, "Many thanks indeed for your kind interest in"},
                {17, 3, kQuotedFullTitle},
                {18, 18, "Enjoy the demo."},
                {20, 16, "Press ESC to Exit Demo"},
                {23, 4, kFullTitle},
                {24, 3, "Copyright 1990-1992, Brambleworth Data Systems"}});

  add_standard_fields(b, {24, 49}, {3, 15}, 0, {3, 38});
}

}  // namespace sk
