// EXITDEMO: the thank-you banner, the price, an ordering box for orders by mail and one for
// orders by telephone, and a line for dealers. The distributors, addresses and numbers are
// made up; the telephone numbers are from the range kept free for fiction.
#include "layouts/common/cell_ranges.h"
#include "layouts/common/frame_lines.h"
#include "layouts/common/product_title.h"
#include "layouts/purchase/purchase_layouts.h"

namespace sk {

// Lays down colours first, then frames and shadows, then texts and fields. Wide colour boxes come
// before the narrower ones that lie within them, so keep that order when adding one.
void exitdemo_layout(Layout& b) {
  b.screen({.colour = 0x2F});

  colour_box(b, {1, 4}, {1, 80}, 0x0B);
  colour_box(b, {6, 6}, {1, 80}, 0x0E);
  colour_box(b, {5, 5}, {1, 6}, 0x0E);
  colour_box(b, {7, 8}, {1, 26}, 0x0E);
  colour_box(b, {8, 8}, {27, 80}, 0x07);
  colour_box(b, {7, 7}, {57, 80}, 0x07);
  colour_box(b, {9, 20}, {1, 2}, 0x07);
  colour_box(b, {21, 25}, {1, 80}, 0x07);
  colour_box(b, {10, 12}, {5, 35}, 0x2E);
  colour_box(b, {9, 20}, {80, 80}, 0x07);
  colour_box(b, {9, 20}, {37, 42}, 0x07);
  colour_box(b, {10, 12}, {44, 78}, 0x2E);
  colour_box(b, {22, 22}, {6, 42}, 0x0B);
  colour_box(b, {5, 5}, {7, 7}, 0x0F);
  colour_box(b, {5, 5}, {8, 80}, 0x0D);
  colour_box(b, {2, 2}, {49, 58}, 0x0E);
  colour_box(b, {25, 25}, {8, 41}, 0x09);
  colour_box(b, {7, 7}, {27, 56}, 0x4F);
  colour_box(b, {24, 24}, {21, 31}, 0x71);
  // With the box before it, this covers the pause prompt: 14 cells here and 11 there make its 25
  // characters, columns 7 to 31.
  colour_box(b, {24, 24}, {7, 20}, 0x7F);
  colour_box(b, {24, 25}, {32, 32}, 0x09);
  colour_box(b, {21, 24}, {43, 79}, 0x2F);
  colour_box(b, {20, 20}, {2, 40}, 0x07);
  // The inside of the telephone box's lowest part, one cell in from the frame at columns 43 and
  // 79.
  colour_box(b, {21, 23}, {44, 78}, 0x20);
  // Exactly the 17 cells of "SKP PRICE IS ONLY", columns 29 to 45; the price itself keeps the
  // colour of the wider bar.
  colour_box(b, {7, 7}, {29, 45}, 0x4E);

  add_frame(b, {.top = 1, .left = 1, .bottom = 4, .right = 80});
  // The separators at rows 13 and 16 leave rows 10-12 for the address, 14-15 for tax and handling
  // and 17-18 for payment; texts must stay off the separator rows.
  add_frame(b, {.top = 9, .left = 3, .bottom = 19, .right = 36, .separators = {13, 16}});
  // The shadow follows from the frame: one column right of 36, one row below 19, starting one row
  // under the top and two columns in from the left. Move both together.
  add_drop_shadow(b, {.side_col = 37,
                      .side_top = 10,
                      .side_bottom = 19,
                      .base_row = 20,
                      .base_left = 5,
                      .base_right = 37});
  add_frame(b, {.top = 9, .left = 43, .bottom = 24, .right = 79, .separators = {13, 17, 20}});
  // This shadow reaches column 80 and row 25, so the box has no room to move right or down.
  add_drop_shadow(b, {.side_col = 80,
                      .side_top = 10,
                      .side_bottom = 24,
                      .base_row = 25,
                      .base_left = 45,
                      .base_right = 80});
  // The price bar's shadow: the bar spans columns 27 to 56, so the shadow sits at 57 and, a row
  // lower, runs from 28 to 57. The prompt's shadow is set off from columns 7 to 31 in the same
  // way.
  b.text(7, 57, "▄");
  add_half_blocks(b, 8, 28, 57);
  b.text(24, 32, "▄");
  add_half_blocks(b, 25, 8, 32);

  add_texts(b, {{2, 4, "We would like to first take this time to say"},
                {2, 49, "THANK YOU"},
                {2, 59, "for your interest in"},
                {3, 19, kFullTitle},
                {5, 8, "The Shelfkeeperium may be purchased from one of the vendors below."},
                {7, 29, "SKP PRICE IS ONLY"},
                {7, 48, "$129.95"},
                {10, 8, "Mail to: Quillmoor Supply"},
                {10, 54, "Quorvale Systems"},
                {11, 14, "7 Inkwell Rd"},
                {11, 48, "Suite 147, 2200 Lantern Way"},
                {12, 10, "Fern Hollow, XX 00147"},
                {12, 46, "Marrowby Heights, XX 00199-0147"},
                {14, 7, "State residents add 6¼% tax"},
                {14, 55, "To Order Call,"},
                {15, 15, "+ $4.00 S&H"},
                {15, 50, "Phone: 1-(555)-555-0147"},
                {16, 52, "Fax: 1-(555)-555-0148"},
                {17, 7, "Method of Payment accepted,"},
                {18, 5, "Checks, MOs, & V/MC/AX/Discvr."},
                {18, 48, "Method of Payment accepted,"},
                {19, 48, "Discover, M/C, Visa or Amex"},
                {21, 49, "For More Information, Call"},
                {22, 6, "Dealer Inquires are welcome!"},
                {22, 51, "Voice: (555) 555-0149"},
                {23, 53, "Fax: (555) 555-0150"}});

  // The first field stands just after the last fax number, which ends at column 71, and the last
  // field just after the prompt: 7 + 25 = 32. A longer prompt would run into it.
  add_standard_fields(b, {23, 72}, {24, 7}, 0x70, {24, 32}, " Press Enter to Continue ");
}

}  // namespace sk
