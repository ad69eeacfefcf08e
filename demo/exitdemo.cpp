// EXITDEMO: the thank-you banner, the price, an ordering box for orders by mail and one for
// orders by telephone, and a line for dealers. The distributors, addresses and numbers are
// made up; the telephone numbers are from the range kept free for fiction.
#include "demo/exitdemo.h"

#include "demo/cell_ranges.h"
#include "demo/frame_lines.h"
#include "demo/product_title.h"

namespace sk {

// Lays out the ordering page: a banner across the top, a price strip, and two framed ordering
// boxes side by side, with the prompt below the left one. Colour boxes come first, then frames and
// shadows, then texts, then the three fields. All of them use absolute rows and columns, so moving
// one block means changing its boxes, frame, shadow and texts together.
ScreenProcedure exitdemo_screen() {
  using ranges::box;
  DefinitionBuilder b(global_ref(Proc::EXITDEMO));
  b.screen({.colour = 0x2F});
  box(b, {1, 4}, {1, 80}, 0x0B);
  box(b, {6, 6}, {1, 80}, 0x0E);
  box(b, {5, 5}, {1, 6}, 0x0E);
  box(b, {7, 8}, {1, 26}, 0x0E);
  box(b, {8, 8}, {27, 80}, 0x07);
  box(b, {7, 7}, {57, 80}, 0x07);
  box(b, {9, 20}, {1, 2}, 0x07);
  // A base colour for the bottom five rows; the boxes that recolour parts of it come later in the
  // list, so keep it ahead of them.
  box(b, {21, 25}, {1, 80}, 0x07);
  box(b, {10, 12}, {5, 35}, 0x2E);
  box(b, {9, 20}, {80, 80}, 0x07);
  box(b, {9, 20}, {37, 42}, 0x07);
  box(b, {10, 12}, {44, 78}, 0x2E);
  box(b, {22, 22}, {6, 42}, 0x0B);
  box(b, {5, 5}, {7, 7}, 0x0F);
  box(b, {5, 5}, {8, 80}, 0x0D);
  box(b, {2, 2}, {49, 58}, 0x0E);
  box(b, {25, 25}, {8, 41}, 0x09);
  box(b, {7, 7}, {27, 56}, 0x4F);
  box(b, {24, 24}, {21, 31}, 0x71);
  box(b, {24, 24}, {7, 20}, 0x7F);
  box(b, {24, 25}, {32, 32}, 0x09);
  box(b, {21, 24}, {43, 79}, 0x2F);
  box(b, {20, 20}, {2, 40}, 0x07);
  box(b, {21, 23}, {44, 78}, 0x20);
  // Lies inside the price strip at 27..56 and covers just the 17 characters of the wording at
  // 29..45, so the amount at 48 keeps the strip's other colour.
  box(b, {7, 7}, {29, 45}, 0x4E);

  add_frame(b, {.top = 1, .left = 1, .bottom = 4, .right = 80});
  // The separators leave rows 10..12 for the address, 14..15 for the charges and 17..18 for
  // payment.
  add_frame(b, {.top = 9, .left = 3, .bottom = 19, .right = 36, .separators = {13, 16}});
  // The shadow stands one column right of the frame and one row below it, starting a row lower and
  // two columns further in than the frame's corner.
  add_drop_shadow(b, {.side_col = 37,
                      .side_top = 10,
                      .side_bottom = 19,
                      .base_row = 20,
                      .base_left = 5,
                      .base_right = 37});
  add_frame(b, {.top = 9, .left = 43, .bottom = 24, .right = 79, .separators = {13, 17, 20}});
  add_drop_shadow(b, {.side_col = 80,
                      .side_top = 10,
                      .side_bottom = 24,
                      .base_row = 25,
                      .base_left = 45,
                      .base_right = 80});
  // Shadow of the price strip: column 57 is the first after it, and the run on row 8 starts one
  // column in, at 28.
  b.text(7, 57, "▄");
  add_half_blocks(b, 8, 28, 57);
  b.text(24, 32, "▄");
  add_half_blocks(b, 25, 8, 32);

  b.text(2, 4, "We would like to first take this time to say");
  // A text of its own, so that it can take the colour of the box at columns 49..58.
  b.text(2, 49, "THANK YOU");
  b.text(2, 59, "for your interest in");
  // 44 characters from column 19 end at 62, leaving 18 columns on each side of an 80-column row.
  b.text(3, 19, kFullTitle);
  b.text(5, 8, "The Shelfkeeperium may be purchased from one of the vendors below.");
  b.text(7, 29, "SKP PRICE IS ONLY");
  b.text(7, 48, "$129.95");
  b.text(10, 8, "Mail to: Quillmoor Supply");
  b.text(10, 54, "Quorvale Systems");
  b.text(11, 14, "7 Inkwell Rd");
  b.text(11, 48, "Suite 147, 2200 Lantern Way");
  b.text(12, 10, "Fern Hollow, XX 00147");
  b.text(12, 46, "Marrowby Heights, XX 00199-0147");
  b.text(14, 7, "State residents add 6¼% tax");
  b.text(14, 55, "To Order Call,");
  b.text(15, 15, "+ $4.00 S&H");
  b.text(15, 50, "Phone: 1-(555)-555-0147");
  b.text(16, 52, "Fax: 1-(555)-555-0148");
  b.text(17, 7, "Method of Payment accepted,");
  b.text(18, 5, "Checks, MOs, & V/MC/AX/Discvr.");
  b.text(18, 48, "Method of Payment accepted,");
  b.text(19, 48, "Discover, M/C, Visa or Amex");
  b.text(21, 49, "For More Information, Call");
  b.text(22, 6, "Dealer Inquires are welcome!");
  b.text(22, 51, "Voice: (555) 555-0149");
  b.text(23, 53, "Fax: (555) 555-0150");

  b.placeholder(23, 72);
  // With its outer spaces the prompt has 25 characters and covers columns 7..31, so the last field
  // follows at 32.
  b.pause(24, 7, 0x70, " Press Enter to Continue ");
  b.placeholder(24, 32);
  return {b.finish(), {}};
}

}  // namespace sk
