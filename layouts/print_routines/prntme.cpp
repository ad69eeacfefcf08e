// PRNTME: the print-routines screen: the three printouts it offers on F1, F2 and F3, and a word
// about the printer.
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"
#include "layouts/print_routines/print_layouts.h"

namespace sk {

void prntme_layout(Layout& b) {
  b.screen({.colour = 0x1B});

  colour_box(b, {2, 2}, {26, 55}, 0x4E);
  colour_box(b, {9, 9}, {30, 60}, 0x1F);
  colour_box(b, {20, 20}, {6, 75}, 0x1D);
  colour_box(b, {7, 8}, {20, 70}, 0x1E);
  colour_box(b, {12, 12}, {24, 25}, 0x4F);
  colour_box(b, {14, 14}, {24, 25}, 0x4F);
  colour_box(b, {16, 16}, {24, 25}, 0x4F);
  colour_box(b, {12, 16}, {27, 61}, 0x1F);
  colour_box(b, {16, 16}, {52, 61}, 0x17);
  colour_box(b, {8, 8}, {16, 19}, 0x1E);

  // The half blocks are the title bar's shadow.
  b.text(2, 56, "▄");
  add_half_blocks(b, 3, 27, 56);
  add_texts(b, {{2, 27, "Print Routines for BOOK LIST"},
                {7, 20, "In this part of the Demo you can print the"},
                {8, 17, "various options available in the Book List area."},
                {12, 24, "F1"},
                {12, 27, "- To print Quick List by Author"},
                {14, 24, "F2"},
                {14, 27, "- To print Quick List by ISBN #"},
                {16, 24, "F3"},
                {16, 27, "- To print Expanded page"},
                {16, 52, "(all data)"},
                {20, 6, "Please make sure your printer is turned on before attempting to print."}});

  b.placeholder(20, 76, 0x1B, 0x31);
  b.pause(24, 21, 0x17, "Press Enter to Continue of F-Key to print");
  b.placeholder(24, 62, 0x1B, 0x31);
}

}  // namespace sk
