// WELCOME: the main menu, the hub of the demo: six items in boxes under the title, today's date
// beside it. Its menu variable keeps the text of the item chosen last, so the highlight comes
// back on that item after an area; it is emptied only when the menu starts afresh.
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"
#include "layouts/front/front_layouts.h"

namespace sk {

using frame_text::gap;
using frame_text::repeat;

void welcome_layout(Layout& b) {
  b.screen({.rows = 25, .cols = 50, .row = 1, .col = 16, .colour = 0x07});

  colour_box(b, {2, 2}, {18, 33}, 0x4E);
  colour_box(b, {5, 19}, {10, 41}, 0x09);
  colour_box(b, {20, 21}, {7, 41}, 0x09);
  colour_box(b, {22, 22}, {41, 41}, 0x09);
  colour_box(b, {23, 23}, {9, 41}, 0x09);
  colour_box(b, {22, 22}, {10, 10}, 0x09);

  add_frame(b, {.top = 1, .left = 1, .bottom = 25, .right = 50, .separators = {4}});
  // The six item boxes, three rows apart.
  const Ref box_tops = b.group(6, 10, 6, 3);
  b.text(6, 10, "┌" + repeat("─", 30) + "┐", true, box_tops);
  const Ref box_sides = b.group(7, 10, 6, 3);
  b.text(7, 10, "│" + gap(30) + "│", true, box_sides);
  const Ref box_bottoms = b.group(8, 10, 6, 3);
  b.text(8, 10, "└" + repeat("─", 30) + "┘", true, box_bottoms);
  b.text(2, 34, "▄");
  add_half_blocks(b, 3, 19, 34);

  b.text(2, 19, "DEMO MAIN MENU");

  b.menu_variable = b.string_var(32);
  b.date_display = b.display_item(2, 5, 0x0B, b.date_picture());
  b.placeholder(2, 13);
  b.placeholder(2, 13);
  b.menu_field(2, 13, eflag::kStandard | eflag::kMenuWraps | eflag::kColourBeneath, b.menu_variable,
               6);
  b.menu_item(7, 11, 0x0E, "        Book List Demo        ");
  b.menu_item(10, 11, 0x0E, "   Books of Interest Screen   ");
  b.menu_item(13, 11, 0x0E, "        Dealer Screen         ");
  b.menu_item(16, 11, 0x0E, " Insert or Delete a Book Demo ");
  b.menu_item(19, 11, 0x0E, "     Where to Purchase SKP    ");
  b.menu_item(22, 12, 0x0E, "          Exit Demo          ");
}

}  // namespace sk
