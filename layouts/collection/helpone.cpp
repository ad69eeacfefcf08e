// HELPONE: the help screen of the book entry section: what is entered there and its keys.
#include "layouts/collection/collection_layouts.h"
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"

namespace sk {

// Writes a full-size help page: a top edge of its own, the rest of the frame through add_frame,
// then the text with a small table of keys. The two halves of the top edge and the frame must
// agree on row 1 and on columns 1 and 80, or the corners will not meet the sides.
void helpone_layout(Layout& b) {
  b.screen({.colour = 0x2F});

  colour_box(b, {1, 1}, {27, 54}, 0x2E);
  // The key names are aligned to end in column 22, from "ENTER" at 18 to "F1" at 21, so one box of
  // five columns serves them all.
  colour_box(b, {9, 13}, {18, 22}, 0x1E);

  // The top edge is broken by ╡ and ╞ around the title.
  b.text(1, 1, "╔" + frame_text::repeat("═", 24) + "╡", true);
  // Each half is 26 characters long, filling columns 1 to 26 and 55 to 80. The title's box covers
  // exactly the columns between them, 27 to 54. The gap that add_frame can leave has no end pieces
  // such as ╡ and ╞, hence the texts written here.
  b.text(1, 55, "╞" + frame_text::repeat("═", 24) + "╗", true);
  add_frame(b, {.top = 1, .left = 1, .bottom = 25, .right = 80, .top_edge = false});
  add_texts(b, {{1, 29, "HELP ON NEW BOOK SECTION"},
                {3, 8, "This is where you enter all the information about the books in your"},
                {4, 8, "collection. The Cover Type and Edition fields leave space for codes"},
                {5, 7, "of your own (for example P for Paperback and H for Hardcover in Cover"},
                {6, 21, "Type, and L for Limited in the Edition)."},
                {8, 10, "ALL THE ACTIVE KEYS ARE;"},
                {9, 20, "INS"},
                {9, 24, "- will add a new book to the list"},
                {10, 20, "DEL"},
                {10, 24, "- will delete a book from the list"},
                {11, 20, "ESC"},
                {11, 24, "- will return you to the next higher screen"},
                {12, 21, "F1"},
                {12, 24, "- print the highlighted book only (expanded form)"},
                {13, 18, "ENTER"},
                {13, 24, "- will allow you to change the highlighted book"},
                {15, 8, "ENTER lets you change the highlighted book. In the view screen, the"},
                {16, 8, "locator searches as you type: the first letter you type moves the"},
                {17, 8, "highlight to the first title which starts with that letter, and the"},
                {18, 8, "second letter moves it on to the first title that starts with those"},
                {19, 8, "two letters, and so on. For example, typing N will go to the first"},
                {20, 8, "title that begins with N, and then typing E moves on to the first"},
                {21, 8, "title starting NE."},
                {22, 8, "PLEASE NOTE: IF YOU DELETE A BOOK, IT IS GONE FOREVER. USE CAUTION."}});

  add_standard_fields(b, {22, 75}, {24, 30}, 0x28, {24, 53});
}

}  // namespace sk
