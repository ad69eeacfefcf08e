/*
 * Opens built definitions on a ScreenStack and compares the cells of the Console it paints on.
 * Most tests fill the console with a pattern or a known colour, build a Definition through
 * window(), open it and look at single cells; closing is checked against a copy of the cells taken
 * beforehand. Positions inside a definition count from the window's top left corner, while console
 * cells count from 1,1 of the screen, so window row r appears on screen row top + r - 1, and
 * columns work the same way.
 */
#include <gtest/gtest.h>

#include "core/cp437.h"
#include "screen/definition_builder.h"
#include "screen/picture.h"
#include "screen/run_time_error.h"
#include "screen/screen_stack.h"

namespace sk {
namespace {

// Counts n in cells, not in bytes: the result is UTF-8, where one cell may take several bytes.
std::string row_text(const Console& c, int row, int col, int n) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < n; ++i) bytes.push_back(c.cell(row, col + i).ch);
  return cp437::decode(bytes);
}

// A console with a recognisable pattern, so that anything not restored shows.
void fill_pattern(Console& c) {
  for (int r = 1; r <= kRows; ++r)
    for (int col = 1; col <= kCols; ++col) {
      // The character is always a letter, so a cell blanked by mistake can never pass for the
      // pattern. The attribute wraps at 256: row 16, column 1 gives 257, stored as 1.
      const Cell cell{static_cast<std::uint8_t>('A' + (r * 7 + col) % 26),
                      static_cast<std::uint8_t>(r * 16 + col)};
      c.write_cells(r, col, {&cell, 1});
    }
}

class DisplayTest : public ::testing::Test {
 protected:
  Console console;
  // Declared after console because it is built on it; members are initialised in this order.
  ScreenStack display{console};
};

// The entries callback runs after screen(), so what it adds follows the window's own header. Left
// out, it is an empty function and the window has no entries.
Definition window(int rows, int cols, int row, int col, std::uint8_t colour, std::uint16_t flags,
                  const std::function<void(DefinitionBuilder&)>& entries = {}) {
  DefinitionBuilder b(0x8028);
  b.screen({rows, cols, row, col, colour, flags, 0xFF});
  if (entries) entries(b);
  return b.finish();
}

TEST_F(DisplayTest, NestedWindowsRestoreExactlyWhatLayBeneath) {
  fill_pattern(console);
  const std::vector<Cell> before(console.cells().begin(), console.cells().end());
  console.set_cursor(3, 4);
  Definition outer = window(10, 30, 5, 10, 0x1B, 0x8040, [](DefinitionBuilder& b) {
    b.box(2, 2, 3, 10, 0x4E);
    b.shadow(10, 1, 1, 30, 0x07);
    b.see_through(1, 25, 2, 6);
    b.text(1, 24, "Hello");  // starts on the window colour, runs into the see-through part
    b.placeholder(1, 1);
  });
  Definition inner = window(4, 8, 6, 12, 0x70, 0x0040);
  display.open(outer, 3);
  // Taken between the two opens, so that closing the inner window is compared with the painted
  // outer one and not with the bare pattern.
  const std::vector<Cell> after_outer(console.cells().begin(), console.cells().end());
  display.open(inner, 4);
  EXPECT_EQ(console.cell(6, 12), (Cell{' ', 0x70}));
  display.close_current();
  EXPECT_TRUE(std::equal(after_outer.begin(), after_outer.end(), console.cells().begin()));
  display.close_current();
  EXPECT_TRUE(std::equal(before.begin(), before.end(), console.cells().begin()));
  EXPECT_EQ(console.cursor().row, 3);
  EXPECT_FALSE(display.has_screen());
}

TEST_F(DisplayTest, BoxesPaintInStoredOrderWithSeeThroughAndShadow) {
  fill_pattern(console);
  // Copied before the window opens, since opening paints over these places. Window column 25 is
  // screen column 10 + 25 - 1 = 34, and window row 10 is screen row 14.
  const Cell under_see = console.cell(5, 34), under_shadow = console.cell(14, 12);
  Definition def = window(10, 30, 5, 10, 0x1B, 0x8040, [](DefinitionBuilder& b) {
    b.box(2, 2, 3, 10, 0x4E);
    b.box(3, 3, 1, 2, 0x2F);  // a later box paints over an earlier one
    b.shadow(10, 1, 1, 30, 0x07);
    b.see_through(1, 25, 2, 6);
    b.text(1, 25, "Hi");  // takes the colour of what was beneath the window there
    b.text(3, 2, "X");
    b.placeholder(1, 1);
  });
  display.open(def, 3);
  EXPECT_EQ(console.cell(5, 10), (Cell{' ', 0x1B}));
  EXPECT_EQ(console.cell(6, 11).attr, 0x4E);
  EXPECT_EQ(console.cell(7, 12).attr, 0x2F);
  // A shadow changes only the attribute; the character beneath stays readable.
  EXPECT_EQ(console.cell(14, 12), (Cell{under_shadow.ch, 0x07}));
  EXPECT_EQ(console.cell(5, 34), (Cell{'H', under_see.attr}));
  EXPECT_EQ(console.cell(5, 35).ch, 'i');
  // Window column 2 lies left of the later box, which starts at column 3, so the text takes the
  // first box's colour.
  EXPECT_EQ(console.cell(7, 11), (Cell{'X', 0x4E}));
}

TEST_F(DisplayTest, NoClearWindowWithColourOfScreenBeneathKeepsEverything) {
  fill_pattern(console);
  Definition base = window(25, 80, 1, 1, 0x1B, 0x0040);
  display.open(base, 3);
  console.write_text(3, 3, cp437::encode("Authors name"), 0x1B, false);
  const std::vector<Cell> before(console.cells().begin(), console.cells().end());
  Definition over = window(8, 61, 2, 1, 0x4E, 0x8051, [](DefinitionBuilder& b) {
    b.box(2, 3, 1, 23, 0x9A);
    b.see_through(2, 10, 1, 1);
    b.text(2, 3, "Authors");
    b.placeholder(1, 1);
  });
  display.open(over, 4);
  EXPECT_EQ(console.cell(3, 3), (Cell{'A', 0x9A}));
  // The cells run row by row from index 0, so row 3, column 10 is at (3 - 1) * 80 + 9.
  EXPECT_EQ(console.cell(3, 10), before[2 * 80 + 9]);  // see-through
  EXPECT_EQ(console.cell(4, 3), before[3 * 80 + 2]);   // unpainted: as it was
  // The window takes the colour of the screen beneath, not the 0x4E in its own definition.
  EXPECT_EQ(display.current().window_colour, 0x1B);
  display.close_current();
  EXPECT_TRUE(std::equal(before.begin(), before.end(), console.cells().begin()));
}

struct PlaceCase {
  // The first four are what the definition asks for; top and left are where the window must land.
  int rows, cols, row, col, top, left;
};

TEST_F(DisplayTest, WindowPlacement) {
  const PlaceCase cases[] = {
      {12, 36, 3, 43, 3, 43},  // fits where it is told
      {12, 10, 20, 5, 7, 5},   // does not fit from row 20: ends on row 18
      {25, 80, 1, 1, 1, 1},   {25, 50, 9, 16, 1, 16},
      {5, 30, 3, 70, 3, 41},  // runs past the right edge: ends at column 70
      {5, 75, 3, 20, 3, 3},   // wider than its column: centred
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.rows << "x" << c.cols << " at " << c.row << "," << c.col);
    Definition def = window(c.rows, c.cols, c.row, c.col, 0x07, 0x0040);
    display.open(def, 3);
    EXPECT_EQ(display.current().top, c.top);
    EXPECT_EQ(display.current().left, c.left);
    // Closing here lets each case open on an empty stack.
    display.close_current();
  }
}

TEST(Monochrome, MapsAttributes) {
  // Some pairs show what survives the mapping: 0x17 loses its blue background, 0x1B keeps its
  // intensity as 0x0F, 0x8E keeps its blink bit, and 0x77, with equal colours, stays invisible as
  // 0x00.
  const std::pair<std::uint8_t, std::uint8_t> cases[] = {
      {0x1B, 0x0F}, {0x4E, 0x0F}, {0x70, 0x70}, {0x07, 0x07}, {0x77, 0x00}, {0x01, 0x01},
      {0x09, 0x09}, {0x8E, 0x8F}, {0x17, 0x07}, {0x30, 0x70}, {0x7F, 0x78},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << int(in));
    EXPECT_EQ(monochrome(in), out);
  }
}

TEST_F(DisplayTest, BlankWithAndWithoutForcedColour) {
  fill_pattern(console);
  display.force_colour(7, 0);
  display.blank();
  for (const Cell& c : console.cells()) ASSERT_EQ(c, (Cell{' ', 0x07}));
  console.write_text(2, 2, cp437::encode("ab"), 0x4E, false);
  // Without arguments this lifts the forced colour, so the next blank keeps the attribute each
  // cell already has.
  display.force_colour();
  display.blank(2, 2, 1, 1);
  EXPECT_EQ(console.cell(2, 2), (Cell{' ', 0x4E}));
  EXPECT_EQ(console.cell(2, 3), (Cell{'b', 0x4E}));
  display.blank(24, 79, 10, 10);  // cut at the edges
  // From row 24, column 79, only rows 24 to 25 and columns 79 to 80 are on the screen.
  EXPECT_EQ(display.current_area().rows, 2);
  EXPECT_EQ(display.current_area().cols, 2);
}

TEST_F(DisplayTest, ForcedColourReplacesDerivedColours) {
  display.force_colour(1, 4);  // blue on red
  Definition def = window(5, 20, 2, 2, 0x1B, 0x0040, [](DefinitionBuilder& b) {
    b.box(2, 2, 1, 5, 0x2E);
    b.placeholder(1, 1);
  });
  display.open(def, 3);
  // Background 4 in the high half and foreground 1 in the low half give 0x41, for the window and
  // for the box alike.
  EXPECT_EQ(console.cell(2, 2).attr, 0x41);
  EXPECT_EQ(console.cell(3, 3).attr, 0x41);
}

TEST_F(DisplayTest, MenuItemSelectedColourIsNormalReversedWithoutIntensity) {
  Definition def = window(25, 50, 1, 16, 0x07, 0x0040, [](DefinitionBuilder& b) {
    b.menu_field(2, 13, 0x0141, b.string_var(32), 1);
    b.menu_item(7, 11, 0x0E, " Book List Demo ");
  });
  display.open(def, 3);
  const Ref item = DefinitionReader(def).fields()[0].items[0];
  EXPECT_EQ(def.u8(item + 4u), 0x0E);
  // Dropping the intensity bit turns 0x0E into 0x06, and swapping foreground and background gives
  // 0x60.
  EXPECT_EQ(def.u8(item + 10u), 0x60);
  display.mark_item(display.current().fields[0].items[0]);
  EXPECT_EQ(console.cell(7, 26).attr, 0x60);
  // The item's text is 16 characters long with its spaces, so it covers columns 26 to 41; column
  // 42 keeps the window colour.
  EXPECT_EQ(console.cell(7, 26 + 15).attr, 0x60);
  EXPECT_EQ(console.cell(7, 26 + 16).attr, 0x07);
  display.unmark_item(display.current().fields[0].items[0]);
  EXPECT_EQ(console.cell(7, 26).attr, 0x0E);
}

TEST_F(DisplayTest, DateDisplayPaintsAtOnce) {
  Ref item = 0;
  // Captured by reference because the item's place is known only once the callback has run inside
  // window().
  Definition def = window(25, 50, 1, 16, 0x07, 0x0040, [&](DefinitionBuilder& b) {
    item = b.display_item(2, 5, 0x0B, b.date_picture());
    b.placeholder(2, 13);
  });
  display.open(def, 3);
  const struct {
    Date date;
    const char* shown;
  } cases[] = {{{1992, 1, 5}, " 1/05/92"},
               {{1991, 10, 25}, "10/25/91"},
               {{1992, 7, 4}, " 7/04/92"},
               {{2100, 1, 5}, "  /  /  "},
               {{2099, 12, 31}, "12/31/99"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    display.paint_display_item(def, item, date_value(c.date));
    EXPECT_EQ(row_text(console, 2, 20, 8), c.shown);
    EXPECT_EQ(console.cell(2, 20).attr, 0x0B);
  }
}

TEST_F(DisplayTest, PausePromptShownAndRemoved) {
  Definition def = window(10, 30, 5, 10, 0x1B, 0x8040, [](DefinitionBuilder& b) {
    // This one-cell box sits where the prompt starts. The whole prompt takes its colour, including
    // the cells beyond the box.
    b.box(3, 15, 1, 1, 0x0A);
    b.placeholder(1, 1);
    b.pause(3, 15, 0, "Press Enter to Continue");
  });
  display.open(def, 3);
  const std::vector<Cell> before(console.cells().begin(), console.cells().end());
  display.show_prompt(display.current().fields[1]);
  EXPECT_EQ(row_text(console, 7, 24, 23), "Press Enter to Continue");
  EXPECT_EQ(console.cell(7, 24).attr, 0x0A);
  EXPECT_EQ(console.cell(7, 30).attr, 0x0A);
  display.remove_prompt();
  // The prompt covers columns 24 to 46 and the window ends at column 39, so cells outside the
  // window must come back too.
  EXPECT_TRUE(std::equal(before.begin(), before.end(), console.cells().begin()));
}

TEST_F(DisplayTest, StackStopsWithInsufficientMemoryAtItsLimit) {
  Definition def = window(1, 1, 1, 1, 0x07, 0x0040);
  for (int i = 0; i < 1234; ++i) display.open(def, 3);
  try {
    display.open(def, 3);
    FAIL() << "the 1,235th screen opened";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code(), 8);
  }
  // The refused open leaves the stack as it was.
  EXPECT_EQ(display.depth(), 1234u);
}

TEST_F(DisplayTest, ClosingTheLastScreenWithoutSavedAreaClearsInItsColour) {
  fill_pattern(console);
  // Zero rows and columns still give a window that reaches the middle of the screen.
  Definition whole = window(0, 0, 1, 1, 0x1E, 0x0040);
  display.open(whole, 3);
  EXPECT_EQ(console.cell(12, 40), (Cell{' ', 0x1E}));
  display.close_current();
  // The pattern does not return here, unlike after the windows closed in the tests above.
  EXPECT_EQ(console.cell(12, 40), (Cell{' ', 0x1E}));
}

}  // namespace
}  // namespace sk
