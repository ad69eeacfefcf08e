// WIN1: the sample list of books by author, the first entry highlighted, with the search prompt
// at the top and today's date under "Today". A chain screen: SHOWL explains list screens
// first, Enter goes on to the first page of the selected book's data.
#include "demo/book_list/book_list_layouts.h"
#include "demo/common/frame_lines.h"

namespace sk {

ScreenProcedure win1() {
  DefinitionBuilder b(global_ref(Proc::WIN1));
  b.screen({25, 80, 1, 1, 0x1B, hflag::kStandard, 0xFF});

  b.box(2, 31, 1, 21, 0x4E);
  b.box(5, 2, 1, 78, 0x1F);
  b.box(2, 3, 1, 13, 0x1D);
  b.box(23, 2, 1, 78, 0x1D);
  b.box(3, 3, 1, 23, 0x1A);
  b.box(7, 2, 3, 78, 0x0E);

  add_frame(b, {.top = 1, .left = 1, .bottom = 24, .right = 80, .separators = {4, 6, 22}});
  b.text(2, 52, "▄");
  add_half_blocks(b, 3, 32, 52);

  add_texts(b, {{2, 3, "Enter Author;"},
                {2, 32, "Book List by Author"},
                {2, 70, "Today"},
                {3, 3, "Authors name goes here!"}});
  b.text(5, 3, "Author       Title         Look-Up Subject            Edition   ISBN#    CND",
         true);
  // Five entries of three rows each, every row a text of its own.
  for (int row = 7; row <= 19; row += 3)
    add_texts(
        b, {{row, 3, "Mr. Nice Guy                                          Limited   123456   VF"},
            {row + 1, 16, "Book Title will be here"},
            {row + 2, 30, "Look-Up subject will be here"}});
  b.text(23, 7, "All additional active keys will appear in this section of the screen");

  const Ref today = b.display_item(3, 69, 0x1E, b.date_picture());
  add_standard_fields(b, {3, 77}, {25, 30}, 0x17, {25, 53});
  ScreenVariant v = chain_screen(Proc::SHOWL, Proc::WIN2);
  v.date_display = today;
  return {b.finish(), std::move(v)};
}

}  // namespace sk
