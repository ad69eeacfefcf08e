/*
 * Lays out the print-routines page from colour boxes, texts and fields, then ties F1-F3 to their
 * report procedures in the variant returned with it.
 */
#include "demo/print_routines/print_layouts.h"
#include "input/key_codes.h"
#include "screen/definition_builder.h"

namespace sk {

PrntmeProcedure prntme() {
  DefinitionBuilder b(global_ref(Proc::PRNTME));
  b.screen({25, 80, 1, 1, 0x1B, hflag::kStandard, 0xFF});

  b.box(2, 26, 1, 30, 0x4E);
  b.box(9, 30, 1, 31, 0x1F);
  b.box(20, 6, 1, 70, 0x1D);
  b.box(7, 20, 2, 51, 0x1E);
  b.box(12, 24, 1, 2, 0x4F);
  b.box(14, 24, 1, 2, 0x4F);
  b.box(16, 24, 1, 2, 0x4F);
  b.box(12, 27, 5, 35, 0x1F);
  b.box(16, 52, 1, 10, 0x17);
  // Widens the box of rows 7-8 to the left on row 8 only, where the text starts at column 17
  // instead of 20.
  b.box(8, 16, 1, 4, 0x1E);

  // The half blocks are the title bar's shadow.
  b.text(2, 56, "▄");
  // Covers columns 27-56 under a title box at 26-55, so the shadow falls one cell to the right.
  b.text(3, 27, frame_text::repeat("▀", 30), true);
  b.text(2, 27, "Print Routines for BOOK LIST");
  b.text(7, 20, "In this part of the Demo you can print the");
  b.text(8, 17, "various options available in the Book List area.");
  b.text(12, 24, "F1");
  b.text(12, 27, "- To print Quick List by Author");
  b.text(14, 24, "F2");
  b.text(14, 27, "- To print Quick List by ISBN #");
  b.text(16, 24, "F3");
  b.text(16, 27, "- To print Expanded page");
  // Kept apart from the text before it because a text takes the colour of its first cell, here the
  // 0x17 box.
  b.text(16, 52, "(all data)");
  b.text(20, 6, "Please make sure your printer is turned on before attempting to print.");

  b.placeholder(20, 76, 0x1B, 0x31);
  b.pause(24, 21, 0x17, "Press Enter to Continue of F-Key to print");
  b.placeholder(24, 62, 0x1B, 0x31);
  const PoolRef saved_action = b.long_var();

  PrntmeProcedure p{b.finish(), {}};
  p.variant.extra_keys = {
      {key::kF1, Proc::PRNTQ1}, {key::kF2, Proc::PRNTQ2}, {key::kF3, Proc::PRNTEL}};
  p.variant.saved_action = b.offset_of(saved_action);
  return p;
}

}  // namespace sk
