// The terminal renderer against a terminal model: whatever the renderer writes, fed into
// libvterm, must show every console cell with its glyph and colours, over random screens and
// random successive frames; and the bytes themselves stay few.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>

#include "core/console.h"
#include "core/cp437.h"
#include "terminal/renderer.h"
#include "tests/support/vterm_screen.h"

namespace sk {
namespace {

using Terminal = test::VtermScreen;
using test::describe;
using test::expected;
using test::Seen;
using test::seen;

// Every cell, the cursor, and no line scrolled away.
void expect_screen(const Terminal& term, const Console& console, ColourMode mode) {
  const ColourMode shown = console.monochrome() ? ColourMode::Monochrome : mode;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      const Cell want = console.display_on() ? console.cell(r, c) : Cell{' ', 0x00};
      const Seen should = expected(want, shown), is = seen(term.cell(r, c));
      if (should != is) {
        ADD_FAILURE() << "row " << r << " col " << c << ": expected " << describe(should)
                      << ", terminal shows " << describe(is);
        return;  // one bad cell is enough to read
      }
    }
  const Cursor want = console.cursor();
  const Cursor got = term.cursor();
  if (console.display_on() && want.shape == CursorShape::Normal) {
    EXPECT_EQ(got, want);
  } else {
    EXPECT_EQ(got.shape, CursorShape::Hidden);
  }
  EXPECT_EQ(term.scrolled(), 0);
}

// Random screens that look like the demo's: rectangles of one colour and one character,
// texts, single cells, and now and then the last cell.
class ScreenMaker {
 public:
  explicit ScreenMaker(unsigned seed, bool monochrome) : rng_(seed), mono_(monochrome) {}

  std::uint8_t attr() {
    if (!mono_) return static_cast<std::uint8_t>(pick(0, 255));
    static constexpr std::array<std::uint8_t, 4> kBase = {0x00, 0x01, 0x07, 0x70};
    return static_cast<std::uint8_t>(kBase[static_cast<std::size_t>(pick(0, 3))] |
                                     (pick(0, 1) ? 0x08 : 0) | (pick(0, 3) == 0 ? 0x80 : 0));
  }

  void change(Console& console, int edits) {
    for (int e = 0; e < edits; ++e) {
      const int kind = pick(0, 9);
      const int row = pick(1, kRows), col = pick(1, kCols);
      if (kind < 3) {
        const int rows = pick(1, kRows - row + 1), cols = pick(1, kCols - col + 1);
        console.clear(row, col, rows, cols, attr());
        if (pick(0, 1)) console.blank_keep_colour(row, col, pick(1, rows), pick(1, cols));
      } else if (kind < 7) {
        std::vector<std::uint8_t> text(static_cast<std::size_t>(pick(1, 30)));
        for (auto& b : text) b = static_cast<std::uint8_t>(pick(0, 255));
        console.write_text(row, col, text, attr(), pick(0, 3) == 0);
      } else if (kind < 9) {
        const Cell cell{static_cast<std::uint8_t>(pick(0, 255)), attr()};
        console.write_cells(pick(0, 1) ? row : kRows, pick(0, 1) ? col : kCols, {&cell, 1});
      } else {
        console.recolour(row, col, pick(1, 20), attr());
      }
    }
    if (pick(0, 3) == 0) console.set_cursor(pick(1, kRows), pick(1, kCols));
    if (pick(0, 7) == 0)
      console.set_cursor_shape(pick(0, 1) ? CursorShape::Normal : CursorShape::Hidden);
  }

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

 private:
  std::mt19937 rng_;
  bool mono_;
};

struct ModeCase {
  ColourMode mode;
  bool monochrome_console;
  const char* name;
};

class RendererOnTerminal : public ::testing::TestWithParam<ModeCase> {};

TEST_P(RendererOnTerminal, RandomFramesShowEveryCell) {
  const ModeCase& mc = GetParam();
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Terminal term;
    TerminalRenderer renderer(mc.mode);
    Console console(mc.monochrome_console);
    ScreenMaker maker(seed, mc.monochrome_console);
    for (int frame = 0; frame < 40; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      maker.change(console, frame == 0 ? 60 : maker.pick(0, 12));
      if (maker.pick(0, 19) == 0) console.set_display(!console.display_on());
      if (maker.pick(0, 24) == 0) {
        renderer.force_full_repaint();
        term.feed("\x1b[1;1H\x1b[2Jjunk");  // what another program may leave behind
      }
      term.feed(renderer.render(console));
      expect_screen(term, console, mc.mode);
      if (HasFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, RendererOnTerminal,
                         ::testing::Values(ModeCase{ColourMode::Truecolor, false, "Truecolor"},
                                           ModeCase{ColourMode::Indexed16, false, "Indexed16"},
                                           ModeCase{ColourMode::Linux, false, "Linux"},
                                           ModeCase{ColourMode::Truecolor, true, "Monochrome"}),
                         [](const auto& test) { return std::string(test.param.name); });

constexpr std::string_view kSyncBegin = "\x1b[?2026h";
constexpr std::string_view kSyncEnd = "\x1b[?2026l";

std::string framed(std::string_view body) {
  return std::string(kSyncBegin) + std::string(body) + std::string(kSyncEnd);
}

TEST(TerminalRendererBytes, UnchangedFrameWritesNothing) {
  TerminalRenderer renderer(ColourMode::Indexed16);
  Console console;
  console.write_text(3, 5, std::vector<std::uint8_t>{'H', 'i'}, 0x1E, false);
  EXPECT_FALSE(renderer.render(console).empty());
  EXPECT_EQ(renderer.render(console), "");
  // A hidden cursor that moves shows nothing either.
  console.set_cursor_shape(CursorShape::Hidden);
  EXPECT_EQ(renderer.render(console), framed("\x1b[?25l"));
  console.set_cursor(9, 9);
  EXPECT_EQ(renderer.render(console), "");
}

TEST(TerminalRendererBytes, OneChangedCellCostsOneMoveAndTheGlyph) {
  TerminalRenderer renderer(ColourMode::Indexed16);
  Console console;
  renderer.render(console);

  console.write_text(10, 20, std::vector<std::uint8_t>{'A'}, 0x07, false);
  EXPECT_EQ(renderer.render(console), framed("\x1b[10;20HA\x1b[H"));

  // A new colour is one combined SGR, changing only what differs.
  console.write_text(10, 21, std::vector<std::uint8_t>{0xDB}, 0x9C, false);
  EXPECT_EQ(renderer.render(console), framed("\x1b[10;21H\x1b[91;44;5m\xe2\x96\x88\x1b[H"));
}

TEST(TerminalRendererBytes, NearbyCellsUseShortMoves) {
  TerminalRenderer renderer(ColourMode::Indexed16);
  Console console;
  console.set_cursor(5, 1);
  renderer.render(console);

  // Two cells apart on one row: the unchanged cell between is written again, cheaper than
  // a cursor move; the next row is reached by CR LF.
  console.write_text(5, 1, std::vector<std::uint8_t>{'a', ' ', 'b'}, 0x07, false);
  console.write_text(5, 2, std::vector<std::uint8_t>{' '}, 0x07, false);
  console.write_text(6, 1, std::vector<std::uint8_t>{'c'}, 0x07, false);
  console.set_cursor(6, 2);
  EXPECT_EQ(renderer.render(console), framed("a b\r\nc"));
}

TEST(TerminalRendererBytes, FullRepaintStaysSmall) {
  // A typical demo screen: a coloured window with a frame and text over a blank screen.
  TerminalRenderer renderer(ColourMode::Indexed16);
  Console console;
  console.clear(1, 1, 25, 80, 0x1B);
  console.clear(5, 10, 12, 60, 0x4E);
  for (int r = 5; r <= 16; ++r)
    console.write_text(r, 12, std::vector<std::uint8_t>(40, 0xCD), 0x4F, false);
  const std::size_t first = renderer.render(console).size();
  renderer.force_full_repaint();
  const std::size_t again = renderer.render(console).size();
  EXPECT_EQ(first, again);
  // 2000 cells, the frame glyphs three bytes each, four colour changes a window row.
  EXPECT_LT(again, 2000u + 2u * 480u + 500u);
}

TEST(TerminalRendererBytes, FullRepaintLeavesErasedBlanksAlone) {
  // On a monochrome screen most cells are blanks in the normal pen, just what the erase leaves.
  TerminalRenderer renderer(ColourMode::Truecolor);
  Console console(true);
  console.write_text(3, 5, std::vector<std::uint8_t>{'H', 'i'}, 0x07, false);
  console.write_text(4, 5, std::vector<std::uint8_t>{'!'}, 0x70, false);
  EXPECT_EQ(renderer.render(console),
            framed("\x1b[0m\x1b[2J\x1b[3;5HHi\x1b[B\b\b\x1b[7m!\x1b[H\x1b[?25h"));
}

TEST(TerminalRendererBytes, LastCellDoesNotScroll) {
  for (ColourMode mode : {ColourMode::Truecolor, ColourMode::Linux}) {
    Terminal term;
    TerminalRenderer renderer(mode);
    Console console;
    console.write_text(1, 1, std::vector<std::uint8_t>{'T', 'o', 'p'}, 0x07, false);
    console.set_cursor_shape(CursorShape::Hidden);
    term.feed(renderer.render(console));
    console.write_text(25, 79, std::vector<std::uint8_t>{'x', 'y'}, 0x70, false);
    console.write_text(24, 1, std::vector<std::uint8_t>{'z'}, 0x07, false);
    term.feed(renderer.render(console));
    expect_screen(term, console, mode);
  }
}

TEST(TerminalRendererBytes, DisplayOffBlanksAndComesBack) {
  Terminal term;
  TerminalRenderer renderer(ColourMode::Truecolor);
  Console console;
  console.clear(1, 1, 25, 80, 0x1F);
  console.write_text(12, 30, std::vector<std::uint8_t>{'M', 'e', 'n', 'u'}, 0x4E, false);
  term.feed(renderer.render(console));
  console.set_display(false);
  term.feed(renderer.render(console));
  expect_screen(term, console, ColourMode::Truecolor);
  EXPECT_EQ(renderer.render(console), "");
  console.set_display(true);
  term.feed(renderer.render(console));
  expect_screen(term, console, ColourMode::Truecolor);
}

}  // namespace
}  // namespace sk
