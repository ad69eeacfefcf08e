// SECPAGE: page 2 of the book entry form, with a paragraph about what follows its entry.
#include <string>

#include "layouts/collection/collection_layouts.h"
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"

namespace sk {

// Draws a framed form with a heading, eight numbered data lines and the value, ISBN and cover
// fields, then a paragraph below the frame. The paragraph has no box and keeps the screen's 0x1B.
void secpage_layout(Layout& b) {
  b.screen({.colour = 0x1B});

  colour_box(b, {3, 3}, {32, 49}, 0x4E);
  colour_box(b, {4, 4}, {29, 52}, 0x7F);
  colour_box(b, {7, 14}, {11, 40}, 0x1F);
  colour_box(b, {16, 16}, {35, 45}, 0x1F);
  colour_box(b, {16, 16}, {56, 63}, 0x1F);
  colour_box(b, {18, 18}, {65, 70}, 0x1F);
  colour_box(b, {18, 19}, {27, 36}, 0x1F);
  // Row 17 needs only the two columns of "MT"; the list of grades after it has its own box in
  // 0x17, which fits its 17 characters exactly.
  colour_box(b, {17, 17}, {35, 36}, 0x1F);
  colour_box(b, {17, 17}, {41, 57}, 0x17);

  add_frame(b, {.top = 2, .left = 8, .bottom = 20, .right = 73});
  add_texts(b, {{3, 33, "Extra Data Input"},
                {4, 30, "Record will be changed"},
                {6, 11, "Additional Description or Data"}});
  for (int line = 1; line <= 8; ++line)
    b.text(6 + line, 11, "Line " + std::to_string(line) + " of additional data");
  add_texts(b, {{16, 11, "Current value of Book :"},
                {16, 35, "$100,000.00"},
                {16, 49, "as of"},
                {16, 56, "00/00/00"},
                {17, 14, "Cond. @ value date :"},
                {17, 35, "MT"},
                {17, 41, "MT VF F VG G P EL"},
                {18, 13, "ISBN Number :"},
                {18, 27, "123456ABC"},
                {18, 52, "Cover Type :"},
                {18, 65, "Paper"},
                {19, 17, "Edition :"},
                {19, 27, "Ltd"},
                {21, 5, "This is the second page of a book's data. After it has been entered, SKP"},
                {22, 5, "offers a small scrolling view of the book, and from that view the whole"},
                {23, 9, "expanded page of the book can also be printed with one key press."}});

  add_standard_fields(b, {23, 74}, {25, 30}, 0x17, {25, 53});
}

}  // namespace sk
