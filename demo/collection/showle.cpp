// SHOWLE: the list of titles entered so far, first covered by ABC. Its key legend names Ins,
// Del and F1, but only F10 (help, HELPONE) is a key of this screen; ACTION is kept in a
// 32-bit local while the help runs.
#include <string>

#include "demo/collection/collection_layouts.h"
#include "demo/common/cell_ranges.h"
#include "demo/common/frame_lines.h"
#include "input/key_codes.h"

namespace sk {

ScreenProcedure showle_screen() {
  using ranges::box;
  DefinitionBuilder b(global_ref(Proc::SHOWLE));
  b.screen({.colour = 0x0F});
  box(b, {2, 2}, {18, 63}, 0x4E);
  box(b, {2, 2}, {64, 64}, 0x07);
  box(b, {3, 3}, {19, 64}, 0x07);
  box(b, {4, 4}, {20, 61}, 0x0C);
  box(b, {4, 5}, {4, 19}, 0x0E);
  box(b, {2, 4}, {70, 78}, 0x0B);
  box(b, {5, 5}, {72, 78}, 0x0B);
  box(b, {3, 4}, {68, 69}, 0x0B);
  box(b, {7, 7}, {2, 79}, 0x0E);
  box(b, {23, 23}, {6, 15}, 0x0A);
  box(b, {23, 23}, {20, 32}, 0x0C);
  box(b, {23, 23}, {37, 51}, 0x0B);
  box(b, {23, 23}, {56, 77}, 0x0D);
  box(b, {5, 5}, {68, 70}, 0xAE);
  box(b, {2, 2}, {68, 70}, 0x0F);

  add_frame(b, {.top = 1, .left = 1, .bottom = 24, .right = 80, .separators = {6, 8, 22}});
  b.text(2, 64, "▄");
  add_half_blocks(b, 3, 19, 64);
  b.text(2, 19, "New Book Entry - Modify Entry - Delete Entry");
  b.text(2, 68, "F1-");
  b.text(2, 74, "Print");
  b.text(3, 68, "highlighted");
  b.text(4, 4, "Search for,");
  b.text(4, 20, "CAUTION: This section will allow deletions");
  b.text(4, 68, "selection");
  b.text(5, 4, "Title :");
  b.text(5, 68, "F10");
  b.text(5, 72, "- Help");
  b.text(7, 10, "Titles entered to date" + std::string(32, ' ') + "ISBN Number");
  const Ref titles = b.group(9, 5, 13);
  b.text(9, 5, "Good Book Title " + std::string(28, 'X') + std::string(16, ' ') + "123456ABC",
         false, titles);
  b.text(23, 6, "Ins-To Add");
  b.text(23, 17, "<>");
  b.text(23, 20, "Del-To Remove");
  b.text(23, 34, "<>");
  b.text(23, 37, "Enter-To Change");
  b.text(23, 53, "<>");
  b.text(23, 56, "Esc-To Return to Main");

  b.placeholder(23, 77);
  b.pause(25, 30, 0x07, kContinuePrompt);
  b.placeholder(25, 53);
  const PoolRef saved_action = b.long_var();
  Definition def = b.finish();
  ScreenVariant v;
  v.setup = Proc::ABC;
  v.extra_keys = {{key::kF10, Proc::HELPONE}};
  v.saved_action = b.offset_of(saved_action);
  return {std::move(def), v};
}

}  // namespace sk
