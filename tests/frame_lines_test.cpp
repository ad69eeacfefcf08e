// The demo's frames, drop shadows and half-block runs as they look once their definition is
// opened: the glyphs on the console, and the colour each run of side lines takes.
#include "layouts/common/frame_lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/cp437.h"
#include "screen/screen_stack.h"

namespace sk {
namespace {

// Opens a 7 x 12 window at the top-left corner of a console of dots and returns its rows.
class FrameLinesTest : public ::testing::Test {
 protected:
  // Leaves the window open on return, so a test can go on to read colours from `console`; one that
  // draws again closes the window first. `entries` runs after the screen entry is made, so
  // whatever it adds lands on a blank window of attribute 0x1F.
  std::vector<std::string> draw(const std::function<void(DefinitionBuilder&)>& entries) {
    // The expected rows hold spaces, never dots, so a cell the window fails to blank shows up as a
    // mismatch.
    const std::vector<std::uint8_t> dots(kCols, '.');
    for (int r = 1; r <= kRows; ++r) console.write_text(r, 1, dots, 0x07, false);
    DefinitionBuilder b(0x8028);
    b.screen({.rows = 7, .cols = 12, .row = 1, .col = 1, .colour = 0x1F});
    entries(b);
    def = b.finish();
    display.open(def, 3);
    std::vector<std::string> rows;
    for (int r = 1; r <= 7; ++r) {
      std::vector<std::uint8_t> row;
      for (int c = 1; c <= 12; ++c) row.push_back(console.cell(r, c).ch);
      // The console holds code page 437 bytes; decoding them lets the expected rows be written as
      // UTF-8 text.
      rows.push_back(cp437::decode(row));
    }
    return rows;
  }

  // Declared before `display`, which is constructed from it: members are initialised in the order
  // of declaration.
  Console console;
  ScreenStack display{console};
  // A member rather than a local of draw(), so the definition lives on while its window is still
  // open.
  Definition def;
};

TEST_F(FrameLinesTest, DrawsEachKindOfFrame) {
  struct Case {
    const char* what;
    FrameSpec frame;
    std::vector<std::string> rows;
  };
  // Rows and columns count from 1 and both ends of a gap are blank: gap 4 to 8 in a frame of
  // columns 1 to 12 leaves line at 2 to 3 and 9 to 11. Separators at 3 and 4 under a top edge at 2
  // leave row 5 as the only row with sides.
  const std::vector<Case> cases = {
      {"double frame with a single separator",
       {.top = 1, .left = 1, .bottom = 5, .right = 6, .separators = {3}},
       {"╔════╗      ", "║    ║      ", "╟────╢      ", "║    ║      ", "╚════╝      ",
        "            ", "            "}},
      {"single frame with double separators, no inner rows between them",
       {.top = 2,
        .left = 3,
        .bottom = 6,
        .right = 8,
        .style = LineStyle::kSingle,
        .separators = {3, 4},
        .separator_style = LineStyle::kDouble},
       {"            ", "  ┌────┐    ", "  ╞════╡    ", "  ╞════╡    ", "  │    │    ",
        "  └────┘    ", "            "}},
      {"gap in the top edge",
       {.top = 1, .left = 1, .bottom = 3, .right = 12, .gap_left = 4, .gap_right = 8},
       {"╔══     ═══╗", "║          ║", "╚══════════╝", "            ", "            ",
        "            ", "            "}},
      {"without its top edge",
       {.top = 1, .left = 1, .bottom = 4, .right = 4, .top_edge = false},
       {"            ", "║  ║        ", "║  ║        ", "╚══╝        ", "            ",
        "            ", "            "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(draw([&](DefinitionBuilder& b) { add_frame(b, c.frame); }), c.rows);
    // draw() replaces `def` and opens another window, so this one goes first.
    display.close_current();
  }
}

TEST_F(FrameLinesTest, EachRunOfSidesTakesTheColourBeneathItsOwnFirstRow) {
  // The separator at row 3 splits the sides into row 2 and rows 4 to 6. The box comes before the
  // frame, so its 0x4E is already beneath row 4 when the second run takes its colour. It covers
  // column 1 only, yet the right side at column 6 is expected in 0x4E too.
  draw([](DefinitionBuilder& b) {
    b.box(4, 1, 3, 1, 0x4E);
    add_frame(b, {.top = 1, .left = 1, .bottom = 7, .right = 6, .separators = {3}});
  });
  EXPECT_EQ(console.cell(2, 1).attr, 0x1F);
  EXPECT_EQ(console.cell(2, 6).attr, 0x1F);
  EXPECT_EQ(console.cell(5, 1).attr, 0x4E);
  EXPECT_EQ(console.cell(5, 6).attr, 0x4E)
      << "the whole side line takes the colour of its first cell";
}

TEST_F(FrameLinesTest, DropShadowLeavesOutItsBreakRow) {
  // Side rows 2 to 5 without the break at 3 leave blocks at rows 2, 4 and 5; the base still shows
  // unbroken from column 2 to 5 despite its split at 4.
  const auto rows = draw([](DefinitionBuilder& b) {
    add_drop_shadow(b, {.side_col = 5,
                        .side_top = 2,
                        .side_bottom = 5,
                        .side_break = 3,
                        .base_row = 6,
                        .base_left = 2,
                        .base_right = 5,
                        .base_split = 4});
    add_half_blocks(b, 7, 10, 11);
  });
  EXPECT_EQ(rows, (std::vector<std::string>{"            ", "    █       ", "            ",
                                            "    █       ", "    █       ", " ▀▀▀▀       ",
                                            "         ▀▀ "}));
}

TEST(FrameLines, RejectsFramesItCannotDraw) {
  struct Case {
    const char* what;
    FrameSpec frame;
  };
  // Mostly values just past what is allowed: with edges at columns 1 and 9, a gap may not touch
  // either. In the last case both separators lie inside the frame, so only their order is wrong.
  const std::vector<Case> cases = {
      {"one row", {.top = 2, .left = 1, .bottom = 2, .right = 5}},
      {"one column", {.top = 1, .left = 3, .bottom = 4, .right = 3}},
      {"gap reaching the corner",
       {.top = 1, .left = 1, .bottom = 4, .right = 9, .gap_left = 1, .gap_right = 4}},
      {"gap past the right corner",
       {.top = 1, .left = 1, .bottom = 4, .right = 9, .gap_left = 3, .gap_right = 9}},
      {"separator on the bottom edge",
       {.top = 1, .left = 1, .bottom = 4, .right = 9, .separators = {4}}},
      {"separators out of order",
       {.top = 1, .left = 1, .bottom = 6, .right = 9, .separators = {4, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh builder for each case, set up outside EXPECT_THROW so that only add_frame() can
    // satisfy it.
    DefinitionBuilder b(0x8028);
    b.screen({});
    EXPECT_THROW(add_frame(b, c.frame), std::invalid_argument);
  }
}

}  // namespace
}  // namespace sk
