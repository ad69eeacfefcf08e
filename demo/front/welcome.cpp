// WELCOME: the main menu, the hub of the demo. Its menu variable keeps the text of the item
// chosen last, so the highlight comes back on that item after an area; it is emptied only when
// the menu starts afresh.
#include "demo/common/frame_lines.h"
#include "demo/front/front_layouts.h"

namespace sk {

using frame_text::gap;
using frame_text::repeat;

MenuScreenProcedure welcome_screen() {
  DefinitionBuilder b(global_ref(Proc::WELCOME));
  b.screen({.rows = 25, .cols = 50, .row = 1, .col = 16, .colour = 0x07});

  b.box(2, 18, 1, 16, 0x4E);
  b.box(5, 10, 15, 32, 0x09);
  b.box(20, 7, 2, 35, 0x09);
  b.box(22, 41, 1, 1, 0x09);
  b.box(23, 9, 1, 33, 0x09);
  b.box(22, 10, 1, 1, 0x09);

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

  const PoolRef choice = b.string_var(32);
  const Ref date = b.display_item(2, 5, 0x0B, b.date_picture());
  b.placeholder(2, 13);
  b.placeholder(2, 13);
  b.menu_field(2, 13, eflag::kStandard | eflag::kMenuWraps | eflag::kColourBeneath, choice, 6);
  b.menu_item(7, 11, 0x0E, "        Book List Demo        ");
  b.menu_item(10, 11, 0x0E, "   Books of Interest Screen   ");
  b.menu_item(13, 11, 0x0E, "        Dealer Screen         ");
  b.menu_item(16, 11, 0x0E, " Insert or Delete a Book Demo ");
  b.menu_item(19, 11, 0x0E, "     Where to Purchase SKP    ");
  b.menu_item(22, 12, 0x0E, "          Exit Demo          ");

  MenuScreenProcedure p{b.finish(), {}};
  p.variant = {.setup = Proc::SHOW_MENU,
               .menu_variable = b.offset_of(choice),
               .date_display = date,
               .items = {Proc::BLDEMO, Proc::BWLDEMO, Proc::DD, Proc::IDDEMO, Proc::EXITDEMO}};
  return p;
}

}  // namespace sk
