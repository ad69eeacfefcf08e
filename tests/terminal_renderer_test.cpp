// The terminal renderer against a terminal model: whatever the renderer writes, fed into
// libvterm, must show every console cell as the user should see it, over random screens and
// random successive frames, in every colour mode and with every set of terminal features;
// REP and the erases must be used only as the terminal allows; and the bytes stay few.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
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
      if (!test::looks_alike(should, is, shown)) {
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
// lines of one glyph (frames, shadows), texts, single cells, and now and then the last cell.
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
      const int kind = pick(0, 11);
      const int row = pick(1, kRows), col = pick(0, 2) == 0 ? 1 : pick(1, kCols);
      if (kind < 3) {
        const int rows = pick(1, kRows - row + 1), cols = pick(1, kCols - col + 1);
        console.clear(row, col, rows, cols, attr());
        if (pick(0, 1)) console.blank_keep_colour(row, col, pick(1, rows), pick(1, cols));
      } else if (kind < 5) {
        const std::vector<std::uint8_t> line(
            static_cast<std::size_t>(pick(1, kCols - col + 1)),
            pick(0, 1) ? 0xCD : static_cast<std::uint8_t>(pick(0, 255)));
        console.write_text(row, col, line, attr(), false);
      } else if (kind < 9) {
        std::vector<std::uint8_t> text(static_cast<std::size_t>(pick(1, 30)));
        for (auto& b : text) b = static_cast<std::uint8_t>(pick(0, 255));
        console.write_text(row, col, text, attr(), pick(0, 3) == 0);
      } else if (kind < 11) {
        const Cell cell{static_cast<std::uint8_t>(pick(0, 255)), attr()};
        console.write_cells(pick(0, 1) ? row : kRows, pick(0, 1) ? col : kCols, {&cell, 1});
      } else if (pick(0, 3) == 0) {
        // A whole row of a new look in every cell.
        std::vector<Cell> cells(kCols);
        for (Cell& c : cells) c = Cell{static_cast<std::uint8_t>(pick(0, 1) ? ' ' : 'x'), attr()};
        console.write_cells(row, 1, cells);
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

// Feeds the renderer's bytes into the terminal one sequence at a time and checks, before
// each, what the terminal allows: REP only straight after a glyph that moved the cursor on,
// that the terminal repeats (some repeat only ASCII), and never past the end of the row; erases
// only in a pen with nothing an erase may carry (underline, reverse, blink), and, on a terminal
// that does not erase in colour, only in the default background. Counts the sequences it saw by
// kind.
class Auditor {
 public:
  Auditor(Terminal& term, TerminalCaps caps) : term_(term), caps_(caps) {}

  void feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      std::size_t n = 1;
      if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        n = 2;
        while (i + n < bytes.size() && (bytes[i + n] < 0x40 || bytes[i + n] > 0x7E)) ++n;
        ++n;
        check_csi(bytes.substr(i + 2, n - 3), bytes[i + n - 1]);
        glyph_moved_ = false;
        term_.feed(bytes.substr(i, n));
      } else if (static_cast<unsigned char>(bytes[i]) >= 0x20 && bytes[i] != 0x7F) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const int before = term_.cursor().col;
        term_.feed(bytes.substr(i, n));
        glyph_moved_ = term_.cursor().col == before + 1;
        glyph_ascii_ = n == 1;
      } else {
        if (bytes[i] == '\x1b') n = 2;  // ESC M and the like
        glyph_moved_ = false;
        term_.feed(bytes.substr(i, n));
      }
      i += n;
    }
  }
  int seen(const std::string& kind) const {
    const auto it = counts_.find(kind);
    return it == counts_.end() ? 0 : it->second;
  }

 private:
  void check_csi(const std::string& params, char final) {
    const int count = params.empty() ? 1 : std::atoi(params.c_str());
    const int col = term_.cursor().col;
    if (final == 'b') {
      ++counts_["REP"];
      EXPECT_TRUE(caps_.rep) << "REP on a terminal without it";
      EXPECT_TRUE(glyph_moved_) << "REP not straight after a glyph that moved the cursor on";
      EXPECT_TRUE(glyph_ascii_ || caps_.rep_non_ascii) << "REP of a glyph it does not repeat";
      EXPECT_LE(col + count - 1, kCols) << "REP " << count << " from column " << col;
    }
    const bool erase = final == 'X' || final == 'K' || (final == 'J' && params == "2");
    if (!erase) return;
    ++counts_[final == 'X' ? "ECH" : final == 'J' ? "ED" : params.empty() ? "EL" : "EL" + params];
    if (final == 'X') {
      EXPECT_TRUE(caps_.ech) << "ECH on a terminal without it";
    }
    const Seen pen = test::seen(term_.pen_cell());
    EXPECT_FALSE(pen.underline || pen.reverse || pen.blink) << "an erase in a pen it may carry";
    if (!caps_.bce) {
      EXPECT_EQ(pen.bg, -1) << "an erase in colour on a terminal without it";
    }
    if (pen.bg != -1) ++counts_["coloured erase"];
  }

  Terminal& term_;
  TerminalCaps caps_;
  bool glyph_moved_ = false;
  bool glyph_ascii_ = false;
  std::map<std::string, int> counts_;
};

struct ModeCase {
  ColourMode mode;
  bool monochrome_console;
  const char* name;
};

struct CapsCase {
  TerminalCaps caps;
  const char* name;
};

constexpr TerminalCaps kEverything{.rep = true, .rep_non_ascii = true, .ech = true, .bce = true};

class RendererOnTerminal : public ::testing::TestWithParam<std::tuple<ModeCase, CapsCase>> {};

TEST_P(RendererOnTerminal, RandomFramesShowEveryCell) {
  const auto& [mc, cc] = GetParam();
  Terminal term;
  Auditor audit(term, cc.caps);
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    term.feed("\x1b[0m\x1b[2J");
    TerminalRenderer renderer(mc.mode, cc.caps);
    Console console(mc.monochrome_console);
    ScreenMaker maker(seed, mc.monochrome_console);
    for (int frame = 0; frame < 40; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      maker.change(console, frame == 0 ? 60 : maker.pick(0, frame % 10 == 0 ? 60 : 12));
      if (maker.pick(0, 19) == 0) console.set_display(!console.display_on());
      if (maker.pick(0, 24) == 0) {
        renderer.force_full_repaint();
        term.feed("\x1b[1;1H\x1b[2Jjunk");  // what another program may leave behind
      }
      audit.feed(renderer.render(console));
      expect_screen(term, console, mc.mode);
      if (HasFailure()) return;
    }
  }
  // Every operation the terminal has was used somewhere, and none that it lacks.
  EXPECT_EQ(audit.seen("REP") > 0, cc.caps.rep);
  EXPECT_EQ(audit.seen("ECH") > 0, cc.caps.ech);
  // Without colour erases, a colour screen has only what a full repaint erases.
  const bool erases = cc.caps.bce || mc.monochrome_console;
  EXPECT_EQ(audit.seen("EL") > 0, erases);
  EXPECT_EQ(audit.seen("EL1") > 0, erases);
  EXPECT_GT(audit.seen("ED"), 0);
  if (!mc.monochrome_console) {
    EXPECT_EQ(audit.seen("coloured erase") > 0, cc.caps.bce);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RendererOnTerminal,
    ::testing::Combine(
        ::testing::Values(ModeCase{ColourMode::Truecolor, false, "Truecolor"},
                          ModeCase{ColourMode::Indexed256, false, "Indexed256"},
                          ModeCase{ColourMode::Indexed16, false, "Indexed16"},
                          ModeCase{ColourMode::Linux, false, "Linux"},
                          ModeCase{ColourMode::Truecolor, true, "Monochrome"}),
        ::testing::Values(CapsCase{kEverything, "RepEchBce"},
                          CapsCase{TerminalCaps{.rep = true, .ech = true, .bce = true},
                                   "AsciiRepEchBce"},
                          CapsCase{TerminalCaps{.rep = false, .ech = true, .bce = true}, "EchBce"},
                          CapsCase{TerminalCaps{}, "Plain"})),
    [](const auto& test) {
      return std::string(std::get<0>(test.param).name) + std::get<1>(test.param).name;
    });

// In a window bigger than the console the renderer's model stays exact, and every cell beyond
// the console keeps the default background, even on a terminal that erases in colour.
TEST(RendererInBiggerWindow, RandomFramesShowEveryCellAndNothingBeyond) {
  struct Window {
    int cols, rows;
  };
  for (const ColourMode mode : {ColourMode::Truecolor, ColourMode::Indexed256, ColourMode::Linux})
    for (const Window w : {Window{120, 40}, Window{81, 25}, Window{80, 26}}) {
      SCOPED_TRACE(std::to_string(w.cols) + " x " + std::to_string(w.rows) + ", mode " +
                   std::to_string(static_cast<int>(mode)));
      Terminal term(w.rows, w.cols);
      Auditor audit(term, kEverything);
      TerminalRenderer renderer(mode, kEverything);
      renderer.set_window(w.cols, w.rows);
      Console console;
      ScreenMaker maker(7, false);
      for (int frame = 0; frame < 40; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        maker.change(console, frame == 0 ? 60 : maker.pick(0, frame % 10 == 0 ? 60 : 12));
        audit.feed(renderer.render(console));
        expect_screen(term, console, mode);
        for (int r = 1; r <= w.rows; ++r)
          for (int c = r <= kRows ? kCols + 1 : 1; c <= w.cols; ++c) {
            const Seen is = seen(term.cell(r, c));
            ASSERT_TRUE(is.bg == -1 && is.glyph == U' ') << r << "," << c << ": " << describe(is);
          }
        if (HasFailure()) return;
      }
    }
}

constexpr std::string_view kSyncBegin = "\x1b[?2026h";
constexpr std::string_view kSyncEnd = "\x1b[?2026l";

std::string framed(std::string_view body) {
  return std::string(kSyncBegin) + std::string(body) + std::string(kSyncEnd);
}

std::vector<std::uint8_t> repeated(std::size_t n, std::uint8_t ch) {
  return std::vector<std::uint8_t>(n, ch);
}

// A screen of boxes has many rows alike, a row apart and further, above and below row 10,
// where a move that names its row grows a digit; the screen is drawn whole, after a clear of
// its own and onto a terminal whose contents are unknown, and then moved down by a row.
TEST(RendererFullRepaint, BoxesOfRowsAlikeShowEveryCell) {
  const std::vector<std::uint8_t> title{'S', 'h', 'e', 'l', 'f'};
  for (const ColourMode mode : {ColourMode::Truecolor, ColourMode::Indexed16, ColourMode::Linux})
    for (const TerminalCaps caps : {kEverything, TerminalCaps{}}) {
      SCOPED_TRACE(static_cast<int>(mode));
      Terminal term;
      TerminalRenderer renderer(mode, caps);
      for (int down = 0; down <= 1; ++down) {
        Console console;
        console.clear(1, 1, kRows, kCols, 0x17);
        int top = 1 + down;
        for (const std::uint8_t attr : std::array<std::uint8_t, 4>{0x4F, 0x1E, 0x4F, 0x70}) {
          const int rows = top < 8 ? 6 : 4;
          console.clear(top, 12, rows, 56, attr);
          console.write_text(top, 12, repeated(56, 0xCD), attr, false);
          for (int r = top + 1; r < top + rows - 1; ++r) {
            console.write_text(r, 12, repeated(1, 0xBA), attr, false);
            console.write_text(r, 67, repeated(1, 0xBA), attr, false);
          }
          console.write_text(top + rows - 1, 12, repeated(56, 0xCD), attr, false);
          console.write_text(top + 1, 30, title, attr, false);
          top += rows;
        }
        console.set_cursor(top, 5);
        renderer.force_full_repaint();
        term.feed("\x1b[1;1H\x1b[2Jjunk");
        term.feed(renderer.render(console));
        expect_screen(term, console, mode);
        if (HasFailure()) return;
      }
    }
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
  TerminalRenderer renderer(ColourMode::Indexed16, kEverything);
  Console console;
  console.write_text(1, 1, std::vector<std::uint8_t>{'-'}, 0x07, false);
  renderer.render(console);

  console.write_text(10, 20, std::vector<std::uint8_t>{'A'}, 0x07, false);
  EXPECT_EQ(renderer.render(console), framed("\x1b[10;20HA\x1b[H"));

  // A new colour is one combined SGR, changing only what differs.
  console.write_text(10, 21, std::vector<std::uint8_t>{0xDB}, 0x9C, false);
  EXPECT_EQ(renderer.render(console), framed("\x1b[10;21H\x1b[91;44;5m\xe2\x96\x88\x1b[H"));
}

TEST(TerminalRendererBytes, NearbyCellsUseShortMoves) {
  TerminalRenderer renderer(ColourMode::Indexed16, kEverything);
  Console console;
  console.write_text(1, 1, std::vector<std::uint8_t>{'-'}, 0x07, false);
  console.set_cursor(5, 1);
  renderer.render(console);

  // Two cells apart on one row: the unchanged cell between is written again, cheaper than
  // a cursor move; the next row is reached by a line feed and a carriage return.
  console.write_text(5, 1, std::vector<std::uint8_t>{'a', ' ', 'b'}, 0x07, false);
  console.write_text(6, 1, std::vector<std::uint8_t>{'c'}, 0x07, false);
  console.set_cursor(6, 2);
  EXPECT_EQ(renderer.render(console), framed("a b\n\rc"));
}

// Each way of writing a row where it is the cheapest, from a screen of white on black with
// a blue line of double frame glyphs across row 5. `caps` is what the terminal has.
struct RowCase {
  const char* what;
  TerminalCaps caps;
  void (*change)(Console&);
  const char* bytes;  // the frame after the change, without its brackets
};

void blue_line(Console& console) {
  console.clear(1, 1, kRows, kCols, 0x07);
  console.write_text(5, 1, repeated(kCols, 0xCD), 0x1F, false);
  console.set_cursor_shape(CursorShape::Hidden);
}

class RowWriting : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowWriting, UsesTheCheapestSequence) {
  const RowCase& rc = GetParam();
  TerminalRenderer renderer(ColourMode::Indexed16, rc.caps);
  Console console;
  blue_line(console);
  Terminal term;
  term.feed(renderer.render(console));
  rc.change(console);
  const std::string out = renderer.render(console);
  EXPECT_EQ(out, framed(rc.bytes));
  term.feed(out);
  expect_screen(term, console, ColourMode::Indexed16);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowWriting,
    ::testing::Values(
        RowCase{"a line of one glyph is the glyph and REP", kEverything,
                [](Console& c) { c.write_text(9, 11, repeated(30, 0xC4), 0x07, false); },
                "\x1b[9;11H\x1b[37;40m\xe2\x94\x80\x1b[29b"},
        RowCase{"without REP, every glyph", TerminalCaps{.ech = true, .bce = true},
                [](Console& c) { c.write_text(9, 11, repeated(4, 0xC4), 0x07, false); },
                "\x1b[9;11H\x1b[37;40m\xe2\x94\x80\xe2\x94\x80\xe2\x94\x80\xe2\x94\x80"},
        RowCase{"blanks between glyphs that stay are erased in place", kEverything,
                [](Console& c) { c.clear(5, 21, 1, 20, 0x10); }, "\x1b[21G\x1b[20X"},
        RowCase{"blanks to the end of the row are an erase to the end", kEverything,
                [](Console& c) { c.clear(5, 41, 1, 40, 0x10); }, "\x1b[41G\x1b[K"},
        RowCase{"blanks up to the cursor's column are an erase to the start", kEverything,
                [](Console& c) {
                  c.write_text(4, 40, std::vector<std::uint8_t>{'x'}, 0x07, false);
                  c.clear(5, 1, 1, 40, 0x10);
                },
                "\x1b[4;40H\x1b[37;40mx\n\b\x1b[44m\x1b[1K"},
        RowCase{"a blank needs only its background", kEverything,
                [](Console& c) { c.clear(5, 1, 1, kCols, 0x1E); }, "\r\x1b[K"},
        RowCase{"no erase in colour where the terminal erases to the default",
                TerminalCaps{.rep = true, .ech = true},
                [](Console& c) { c.clear(5, 21, 1, 20, 0x10); }, "\x1b[5;21H\x1b[44m \x1b[19b"}),
    [](const auto& test) {
      std::string name;
      for (const char* p = test.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

TEST(TerminalRendererBytes, ClearsToTheCommonestBackgroundWhenThatIsCheaper) {
  TerminalRenderer renderer(ColourMode::Indexed16, kEverything);
  Console console;
  console.set_cursor_shape(CursorShape::Hidden);
  console.clear(1, 1, kRows, kCols, 0x4E);
  console.write_text(12, 30, std::vector<std::uint8_t>{'M', 'e', 'n', 'u'}, 0x4E, false);
  EXPECT_EQ(renderer.render(console), framed("\x1b[;93;41m\x1b[2J\x1b[12;30HMenu\x1b[?25l"));
  // Most of the screen changes: a clear in the new background, then the rest.
  console.clear(1, 1, kRows, kCols, 0x1F);
  console.clear(1, 1, 1, kCols, 0x70);
  EXPECT_EQ(renderer.render(console), framed("\x1b[44m\x1b[2J\x1b[H\x1b[47m\x1b[K"));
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
            framed("\x1b[m\x1b[2J\x1b[3;5HHi\n\b\b\x1b[7m!\x1b[H\x1b[?25h"));
}

TEST(TerminalRendererBytes, LastCellDoesNotScroll) {
  for (ColourMode mode : {ColourMode::Truecolor, ColourMode::Linux}) {
    Terminal term;
    TerminalRenderer renderer(mode, kEverything);
    Console console;
    console.write_text(1, 1, std::vector<std::uint8_t>{'T', 'o', 'p'}, 0x07, false);
    console.set_cursor_shape(CursorShape::Hidden);
    term.feed(renderer.render(console));
    console.write_text(25, 75, repeated(6, 0xB0), 0x70, false);
    console.write_text(24, 1, std::vector<std::uint8_t>{'z'}, 0x07, false);
    term.feed(renderer.render(console));
    expect_screen(term, console, mode);
  }
}

TEST(TerminalRendererBytes, DisplayOffBlanksAndComesBack) {
  Terminal term;
  TerminalRenderer renderer(ColourMode::Truecolor, kEverything);
  Console console;
  console.clear(1, 1, 25, 80, 0x1F);
  console.write_text(12, 30, std::vector<std::uint8_t>{'M', 'e', 'n', 'u'}, 0x4E, false);
  term.feed(renderer.render(console));
  console.set_display(false);
  const std::string off = renderer.render(console);
  term.feed(off);
  expect_screen(term, console, ColourMode::Truecolor);
  EXPECT_LT(off.size(), 60u) << "a black screen is one clear";
  EXPECT_EQ(renderer.render(console), "");
  console.set_display(true);
  term.feed(renderer.render(console));
  expect_screen(term, console, ColourMode::Truecolor);
}

}  // namespace
}  // namespace sk
