// IDDEMO: page 1 of the book entry form, its record-status line "Record will be changed" under
// the title.
#include <string>

#include "layouts/collection/collection_layouts.h"
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"

namespace sk {

// Lays out the form with boxes first, then the frame, then the texts from top to bottom, part of
// them from a loop. ADDONE opens over this screen and repaints the status line in place, so the
// position of that line and its box cannot change here alone.
void iddemo_layout(Layout& b) {
  b.screen({.colour = 0x1B});

  colour_box(b, {4, 9}, {15, 38}, 0x1F);
  colour_box(b, {10, 17}, {18, 40}, 0x1F);
  colour_box(b, {19, 20}, {16, 20}, 0x1F);
  colour_box(b, {19, 20}, {21, 29}, 0x17);
  colour_box(b, {21, 21}, {32, 49}, 0x17);
  colour_box(b, {21, 21}, {27, 28}, 0x1F);
  colour_box(b, {22, 22}, {27, 33}, 0x1F);
  colour_box(b, {19, 20}, {63, 75}, 0x1F);
  colour_box(b, {1, 1}, {28, 53}, 0x4E);
  colour_box(b, {2, 2}, {29, 52}, 0x7F);

  // The title and status line sit above the separator in row 3. The gap leaves the top edge in two
  // pieces, columns 1 to 26 and 55 to 80.
  add_frame(b, {.top = 1,
                .left = 1,
                .bottom = 25,
                .right = 80,
                .gap_left = 27,
                .gap_right = 54,
                .separators = {3}});
  add_texts(b, {{1, 29, "Add/Delete/Modify Record"},
                {2, 30, "Record will be changed"},
                {4, 8, "Title :"},
                {4, 16, "Good Book"},
                {5, 7, "Author :"},
                {5, 16, "Mr. Nice Guy"},
                {6, 6, "Look-Up :"},
                {6, 16, "Fantasy"},
                {7, 6, "Subject :"},
                {7, 16, "All about Mr. Nice Guy"},
                {8, 14, ":"},
                {8, 16, "Line 2 of subject"},
                {10, 5, "Description :"},
                {10, 19, "Line 1 of Description"}});
  for (int line = 2; line <= 8; ++line) {
    b.text(9 + line, 17, ":");
    b.text(9 + line, 19, "Line " + std::to_string(line) + " of Description");
  }
  add_texts(b, {{19, 4, "Published :"},
                {19, 16, "1991"},
                {19, 21, "(Year)"},
                {19, 56, "Pages :"},
                {19, 64, "12,123,12"},
                {20, 4, "Purchased :"},
                {20, 16, "12/92"},
                {20, 22, "(Mo/Yr)"},
                {20, 47, "Purchase Price :"},
                {20, 64, "$100,000.00"},
                {21, 3, "Condition at purchase :"},
                {21, 27, "MT"},
                {21, 32, "MT VF F VG G P EL"},
                {22, 4, "Location (row/shelf) :"},
                {22, 27, "A5,S6"}});

  // "A5,S6" ends in column 31, so the first pair is the next cell.
  add_standard_fields(b, {22, 32}, {24, 30}, 0x17, {24, 53});
}

}  // namespace sk
