// BLDEMO: a picture of the book-list menu, its twelve items in boxes of single lines with
// "Author" drawn as the highlighted one, and the hint that F10 shows a help screen.
#include <string>

#include "layouts/book_list/book_list_layouts.h"
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"

namespace sk {
namespace {

// One line across the three boxes of a row (columns 11-70), boxes 18 wide and 3 apart.
std::string box_row_line(const char* left, const std::string& inside, const char* right) {
  const std::string one = left + inside + right;
  return one + frame_text::gap(3) + one + frame_text::gap(3) + one;
}

}  // namespace

void bldemo_layout(Layout& b) {
  b.screen({.colour = 0x1B});

  colour_box(b, {5, 5}, {33, 48}, 0x4E);
  colour_box(b, {5, 5}, {11, 18}, 0x1F);
  colour_box(b, {9, 20}, {11, 70}, 0x19);
  // The items' middle rows, lighter than their frames; "Author" is highlighted last of all.
  for (At at : {At{19, 54}, At{19, 33}, At{19, 12}, At{16, 12}, At{16, 33}, At{16, 54}, At{13, 54},
                At{10, 54}, At{13, 33}, At{13, 12}, At{10, 33}})
    colour_box(b, {at.row, at.row}, {at.col, at.col + 15}, 0x1B);
  colour_box(b, {9, 9}, {18, 20}, 0x1C);
  colour_box(b, {8, 8}, {11, 71}, 0x1C);
  colour_box(b, {25, 25}, {26, 56}, 0x17);
  colour_box(b, {10, 10}, {12, 27}, 0x31);

  add_frame(b, {.top = 4,
                .left = 9,
                .bottom = 22,
                .right = 72,
                .separators = {7},
                .separator_style = LineStyle::kDouble});
  // The first box's top edge leaves a gap for the arrow that points down at "Author".
  b.text(9, 11, "┌" + frame_text::repeat("─", 6));
  b.text(9, 19, "↓");
  b.text(9, 21,
         frame_text::repeat("─", 7) + "┐" + frame_text::gap(3) + "┌" + frame_text::repeat("─", 16) +
             "┐" + frame_text::gap(3) + "┌" + frame_text::repeat("─", 16) + "┐",
         true);
  // The other edges repeat on every third row, one box row under the other.
  const Ref tops = b.group(12, 11, 3, 3);
  b.text(12, 11, box_row_line("┌", frame_text::repeat("─", 16), "┐"), true, tops);
  const Ref sides = b.group(10, 11, 4, 3);
  b.text(10, 11, box_row_line("│", frame_text::gap(16), "│"), true, sides);
  const Ref bottoms = b.group(11, 11, 4, 3);
  b.text(11, 11, box_row_line("└", frame_text::repeat("─", 16), "┘"), true, bottoms);
  b.text(5, 49, "▄");
  add_half_blocks(b, 6, 34, 49);

  add_texts(b, {{5, 11, "F10-Help"},
                {5, 34, "Book List Menu"},
                {8, 12, "Lets view a list"},
                {10, 17, "Author"},
                {10, 35, "Current Value"},
                {10, 59, "Edition"},
                {13, 18, "Title"},
                {13, 35, "Update Value"},
                {13, 58, "Condition"},
                {16, 14, "Look-Up Refer"},
                {16, 37, "Location"},
                {16, 55, "Year Published"},
                {19, 13, "Print Routines"},
                {19, 36, "ISBN Number"},
                {19, 55, "Return to Main"},
                {25, 27, "or F10 to view a help screen"}});

  add_standard_fields(b, {25, 55}, {24, 30}, 0x17, {24, 53});
}

}  // namespace sk
