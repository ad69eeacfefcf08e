// SHOWLE: the list of titles entered so far, with the search prompt, a caution, and the key
// legend. The legend names Ins, Del and F1 too, which this sample screen does not act on.
#include <string>

#include "layouts/collection/collection_layouts.h"
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"

namespace sk {

// Divides the screen by three separators into a heading area, a column header, the list and a key
// legend. The heading's shadow is put together by hand from half blocks, one column to the right
// of its box and one row below.
void showle_layout(Layout& b) {
  b.screen({.colour = 0x0F});

  colour_box(b, {2, 2}, {18, 63}, 0x4E);
  colour_box(b, {2, 2}, {64, 64}, 0x07);
  colour_box(b, {3, 3}, {19, 64}, 0x07);
  colour_box(b, {4, 4}, {20, 61}, 0x0C);
  colour_box(b, {4, 5}, {4, 19}, 0x0E);
  colour_box(b, {2, 4}, {70, 78}, 0x0B);
  colour_box(b, {5, 5}, {72, 78}, 0x0B);
  colour_box(b, {3, 4}, {68, 69}, 0x0B);
  colour_box(b, {7, 7}, {2, 79}, 0x0E);
  colour_box(b, {23, 23}, {6, 15}, 0x0A);
  colour_box(b, {23, 23}, {20, 32}, 0x0C);
  colour_box(b, {23, 23}, {37, 51}, 0x0B);
  colour_box(b, {23, 23}, {56, 77}, 0x0D);
  colour_box(b, {5, 5}, {68, 70}, 0xAE);
  // Comes after the 0x0B box of rows 2 to 4, since both cover column 70, where the dash of "F1-"
  // stands.
  colour_box(b, {2, 2}, {68, 70}, 0x0F);

  add_frame(b, {.top = 1, .left = 1, .bottom = 24, .right = 80, .separators = {6, 8, 22}});
  b.text(2, 64, "▄");
  add_half_blocks(b, 3, 19, 64);
  add_texts(b, {{2, 19, "New Book Entry - Modify Entry - Delete Entry"},
                {2, 68, "F1-"},
                {2, 74, "Print"},
                {3, 68, "highlighted"},
                {4, 4, "Search for,"},
                {4, 20, "CAUTION: This section will allow deletions"},
                {4, 68, "selection"},
                {5, 4, "Title :"},
                {5, 68, "F10"},
                {5, 72, "- Help"}});
  b.text(7, 10, "Titles entered to date" + std::string(32, ' ') + "ISBN Number");
  // Thirteen rows from row 9 reach row 21, so the sample title fills the list exactly between the
  // separators in rows 8 and 22.
  const Ref titles = b.group(9, 5, 13);
  // The pieces of 16, 28 and 16 characters put the number in column 65, one column inside its
  // header, which starts at 10 + 22 + 32 = 64.
  b.text(9, 5, "Good Book Title " + std::string(28, 'X') + std::string(16, ' ') + "123456ABC",
         false, titles);
  add_texts(b, {{23, 6, "Ins-To Add"},
                {23, 17, "<>"},
                {23, 20, "Del-To Remove"},
                {23, 34, "<>"},
                {23, 37, "Enter-To Change"},
                {23, 53, "<>"},
                {23, 56, "Esc-To Return to Main"}});

  add_standard_fields(b, {23, 77}, {25, 30}, 0x07, {25, 53});
}

}  // namespace sk
