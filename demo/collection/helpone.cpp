// HELPONE: the help screen of the book entry section, shown by F10 on SHOWLE.
#include "demo/collection/collection_layouts.h"
#include "demo/common/cell_ranges.h"
#include "demo/common/frame_lines.h"

namespace sk {

// Builds a help page that fills the screen, with its title set into the top edge of the frame.
// That edge is put together by hand from two pieces, and add_frame supplies the rest. The variant
// is empty: SHOWLE holds the key that leads here, and this screen names no overlay or next screen
// of its own.
ScreenProcedure helpone_screen() {
  using ranges::box;
  DefinitionBuilder b(global_ref(Proc::HELPONE));
  b.screen({.colour = 0x2F});
  box(b, {1, 1}, {27, 54}, 0x2E);
  // The key names are set to end at column 22, so this box of five columns is as wide as the
  // longest, ENTER, and F1 starts at column 21.
  box(b, {9, 13}, {18, 22}, 0x1E);

  // The top edge is broken by ╡ and ╞ around the title.
  b.text(1, 1, "╔" + frame_text::repeat("═", 24) + "╡", true);
  // Each piece is 26 columns wide: the left one ends at column 26, this one runs from 55 to 80.
  // The 28 columns between them are the title's box.
  b.text(1, 55, "╞" + frame_text::repeat("═", 24) + "╗", true);
  // Without top_edge = false the frame would draw its own top edge in row 1, where the two pieces
  // already stand.
  add_frame(b, {.top = 1, .left = 1, .bottom = 25, .right = 80, .top_edge = false});
  b.text(1, 29, "HELP ON NEW BOOK SECTION");
  b.text(3, 8, "This is where you enter all the information about the books in your");
  b.text(4, 8, "collection. The Cover Type and Edition fields leave space for codes");
  b.text(5, 7, "of your own (for example P for Paperback and H for Hardcover in Cover");
  b.text(6, 21, "Type, and L for Limited in the Edition).");
  b.text(8, 10, "ALL THE ACTIVE KEYS ARE;");
  b.text(9, 20, "INS");
  b.text(9, 24, "- will add a new book to the list");
  b.text(10, 20, "DEL");
  b.text(10, 24, "- will delete a book from the list");
  b.text(11, 20, "ESC");
  b.text(11, 24, "- will return you to the next higher screen");
  b.text(12, 21, "F1");
  b.text(12, 24, "- print the highlighted book only (expanded form)");
  b.text(13, 18, "ENTER");
  b.text(13, 24, "- will allow you to change the highlighted book");
  b.text(15, 8, "ENTER lets you change the highlighted book. In the view screen, the");
  b.text(16, 8, "locator searches as you type: the first letter you type moves the");
  b.text(17, 8, "highlight to the first title which starts with that letter, and the");
  b.text(18, 8, "second letter moves it on to the first title that starts with those");
  b.text(19, 8, "two letters, and so on. For example, typing N will go to the first");
  b.text(20, 8, "title that begins with N, and then typing E moves on to the first");
  b.text(21, 8, "title starting NE.");
  b.text(22, 8, "PLEASE NOTE: IF YOU DELETE A BOOK, IT IS GONE FOREVER. USE CAUTION.");

  b.placeholder(22, 75);
  b.pause(24, 30, 0x28, kContinuePrompt);
  b.placeholder(24, 53);
  return {b.finish(), {}};
}

}  // namespace sk
