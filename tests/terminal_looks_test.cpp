// What the real program shows on a pseudo-terminal that answers like a given terminal, seen
// through a terminal model: the dark screen of display blanking and the key that wakes it,
// 7-bit output in a locale that is not UTF-8, 24-bit colour found by asking the terminal, 256
// colours, NO_COLOR, blinking done by the program where the terminal does not blink, and
// windows smaller and bigger than the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "tests/support/pty_terminal.h"
#include "tests/support/temp_dir.h"
#include "tests/support/vterm_screen.h"

namespace sk {
namespace {

using namespace std::chrono_literals;
using test::PtyTerminal;
using test::TerminalAnswers;
using test::VtermScreen;

constexpr auto kTimeout = 15s;

const TerminalAnswers kXterm{"\x1bP>|XTerm(379)\x1b\\", "\x1bP1$r0;48:2::1:2:3m\x1b\\"};
const TerminalAnswers kKitty{"\x1bP>|kitty(0.26.5)\x1b\\", "\x1bP1$r48:2:1:2:3m\x1b\\"};
const TerminalAnswers kVte{"", "\x1bP0$r\x1b\\"};
const TerminalAnswers kSilent{};

// The program on a played terminal, its output fed to a terminal model.
class Demo {
 public:
  // `left_behind`: what an earlier program wrote to the terminal.
  Demo(const std::vector<std::string>& env, TerminalAnswers answers,
       const std::vector<std::string>& args = {}, const std::string& left_behind = {})
      // The model is the size the window has once a request to grow is granted.
      : dir_("looks"),
        screen_(answers.grants_resize ? std::max(answers.rows, kRows) : answers.rows,
                answers.grants_resize ? std::max(answers.cols, kCols) : answers.cols) {
    screen_.feed(left_behind);
    std::vector<std::string> argv = {SKDEMO_BINARY, "--date", "1992-01-05"};
    argv.insert(argv.end(), args.begin(), args.end());
    pty_.on_output([this](std::string_view bytes) { screen_.feed(std::string(bytes)); });
    const std::string error =
        pty_.start(argv, test::clean_environment(dir_.path().string(), env), std::move(answers));
    EXPECT_TRUE(error.empty()) << error;
  }

  // The glyphs from (row, col).
  std::u32string text(int row, int col, int n) const {
    std::u32string out;
    for (int c = col; c < col + n; ++c) out += static_cast<char32_t>(cell(row, c).glyph);
    return out;
  }
  test::Seen cell(int row, int col) const { return test::seen(screen_.cell(row, col)); }
  // How many cells differ from `other`'s.
  int cells_differing(const Demo& other) const {
    int n = 0;
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kCols; ++c) n += !(cell(r, c) == other.cell(r, c));
    return n;
  }

  // Until `done` holds with a whole frame drawn.
  bool wait_for(const std::function<bool()>& done) {
    return pty_.play_until([&] { return pty_.output().ends_with("\x1b[?2026l") && done(); },
                           kTimeout);
  }
  bool wait_for_text(int row, int col, std::u32string_view want) {
    return wait_for([&] { return text(row, col, static_cast<int>(want.size())) == want; });
  }
  // From the start to the screen that `enters` Enters lead to, each typed once the screen
  // before it waits: 1 the welcome screen, 2 the menu help, 3 the main menu.
  bool enter(int enters) {
    static const struct {
      int row, col;
      std::u32string_view text;
    } kWaits[] = {{19, 29, U"Press Enter to Start Demo"},
                  {3, 30, U"Press Enter to Continue"},
                  {9, 6, U"Press Enter to Continue"},
                  {2, 34, U"DEMO MAIN MENU"}};
    for (int i = 0; i <= enters; ++i) {
      if (!wait_for_text(kWaits[i].row, kWaits[i].col, kWaits[i].text)) return false;
      if (i < enters) pty_.type("\r");
    }
    // The main menu's title shows through the menu help: the help's prompt must be gone too.
    return enters < 3 || wait_for([&] { return text(9, 6, 5) != U"Press"; });
  }

  PtyTerminal& pty() { return pty_; }
  // Bytes to the model as if written after the program.
  void feed(const std::string& bytes) { screen_.feed(bytes); }
  const VtermScreen& screen() const { return screen_; }

 private:
  test::TempDir dir_;
  VtermScreen screen_;
  PtyTerminal pty_;
};

const std::vector<std::string> kTruecolour = {"TERM=xterm-256color", "COLORTERM=truecolor",
                                              "LANG=C.UTF-8"};
constexpr std::int64_t kVgaBlue = 0x0000AA, kVgaBrown = 0xAA5500;

bool all_dark(const Demo& d) {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      const test::Seen s = d.cell(r, c);
      if (s.glyph != U' ' || (s.bg != -1 && s.bg != 0) || s.reverse) return false;
    }
  return true;
}

TEST(DisplayBlanking, TheScreenGoesDarkAndTheWakingKeyOnlyBringsItBack) {
  Demo d(kTruecolour, kSilent, {"--blank-ticks", "18"});
  ASSERT_TRUE(d.enter(3));
  EXPECT_EQ(d.cell(7, 27).bg, kVgaBrown) << "item 1 highlighted";
  ASSERT_TRUE(d.wait_for([&] { return all_dark(d); })) << "the display never went dark";

  d.pty().type("\x1b[B");  // Down: wakes the display, and does nothing else
  ASSERT_TRUE(d.wait_for_text(2, 34, U"DEMO MAIN MENU"));
  d.pty().play_for(300ms);
  EXPECT_EQ(d.cell(7, 27).bg, kVgaBrown) << "the waking key moved the highlight";
  EXPECT_NE(d.cell(10, 27).bg, kVgaBrown);

  d.pty().type("\x1b[B");  // the next Down is a key again
  EXPECT_TRUE(d.wait_for([&] { return d.cell(10, 27).bg == kVgaBrown; }));
}

TEST(LeftoverModes, AnEarlierProgramsModesGarbleNoScreen) {
  struct Case {
    const char* what;
    std::string left_behind;
    std::vector<std::string> env = kTruecolour;
  };
  const Case cases[] = {
      {"a scroll region, as a killed progress bar leaves it", "\x1b[5;10r"},
      {"origin mode in a scroll region", "\x1b[5;10r\x1b[?6h"},
      {"the line-drawing set in G0", "\x1b(0"},
      {"the line-drawing set in G1, shifted in", "\x1b)0\x0e"},
      {"insert mode", "\x1b[4h"},
      {"a pen", "\x1b[1;5;7;31;44m"},
      {"the line-drawing set in G0, 7-bit output",
       "\x1b(0",
       {"TERM=xterm-256color", "COLORTERM=truecolor", "LC_ALL=C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Demo clean(c.env, kSilent);
    ASSERT_TRUE(clean.enter(0));
    Demo d(c.env, kSilent, {}, c.left_behind);
    // The notice over the welcome screen, then the welcome screen drawn over it, cell for
    // cell as on a terminal nothing was left on.
    EXPECT_TRUE(d.wait_for([&] { return d.cells_differing(clean) == 0; }))
        << "the notice: " << d.cells_differing(clean) << " cells differ";
    ASSERT_TRUE(clean.enter(1));
    d.pty().type("\r");
    EXPECT_TRUE(d.wait_for([&] { return d.cells_differing(clean) == 0; }))
        << "the welcome screen: " << d.cells_differing(clean) << " cells differ";
  }
}

TEST(LeftoverModes, TheEndGivesThemBack) {
  // The scroll region and insert mode an earlier program left, as the terminal reports them:
  // set again at the end, for the shell that goes on in them.
  TerminalAnswers answers = kSilent;
  answers.scroll_region = "\x1bP1$r5;10r\x1b\\";
  answers.insert_mode = "\x1b[4;1$y";
  Demo d(kTruecolour, answers, {}, "\x1b[5;10r\x1b[4h");
  ASSERT_TRUE(d.enter(3));
  d.pty().type("\x1b[F\r");  // End, Enter: Exit Demo
  ASSERT_EQ(d.pty().wait_exit(kTimeout), 0);
  // A line feed on row 10 scrolls rows 5 to 10 only; text typed before "ab" is inserted.
  d.feed("\x1b[H\x1b[2J\x1b[6;1Htop\x1b[10;1Hab\x1b[10;1Hc\n");
  EXPECT_EQ(d.text(5, 1, 3), U"top") << "the region did not scroll";
  EXPECT_EQ(d.text(9, 1, 3), U"cab");
}

TEST(SevenBitLocale, NothingAbove0x7FAndFramesDrawnAsLines) {
  struct Case {
    const char* term;
    std::u32string corner_and_edge;  // the main menu's top-left corner and the edge beside it
    std::u32string separator;        // its row 4: the separator's left end and line
  };
  const Case cases[] = {
      {"xterm", U"┌─", U"├─"},  // the line-drawing set has single lines only
      {"dumb", U"+=", U"+-"},   // no line-drawing set: ASCII stand-ins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    Demo d({std::string("TERM=") + c.term, "LC_ALL=C"}, kXterm);
    ASSERT_TRUE(d.enter(3));
    EXPECT_EQ(d.text(1, 16, 2), c.corner_and_edge);
    EXPECT_EQ(d.text(4, 16, 2), c.separator);
    EXPECT_EQ(d.text(7, 34, 14), U"Book List Demo");
    // The title's shadow, half blocks: plain ASCII, never the line-drawing set's scan lines,
    // which fonts do not have.
    EXPECT_EQ(d.text(2, 49, 1), U"_");
    EXPECT_EQ(d.text(3, 34, 2), U"\"\"");
    for (int r = 1; r <= kRows; ++r)
      for (int col = 1; col <= kCols; ++col) {
        const char32_t g = static_cast<char32_t>(d.cell(r, col).glyph);
        ASSERT_FALSE(g >= U'\x23BA' && g <= U'\x23BD') << "a scan line at " << r << "," << col;
      }
    const std::string& out = d.pty().output();
    const auto high = std::find_if(out.begin(), out.end(),
                                   [](char ch) { return static_cast<unsigned char>(ch) > 0x7F; });
    EXPECT_EQ(high, out.end()) << "a byte above 0x7F at " << (high - out.begin());
  }
}

TEST(Colours, TwentyFourBitWhereTheTerminalOrItsEnvironmentSaysSoAndNoneForNoColor) {
  struct Case {
    const char* name;
    std::vector<std::string> env;
    TerminalAnswers answers;
    std::vector<std::string> args;
    std::int64_t background;  // behind the welcome screen's prose
  };
  const Case cases[] = {
      {"stock xterm, asked", {"TERM=xterm", "LANG=C.UTF-8"}, kXterm, {}, kVgaBlue},
      // No 24-bit colour: the nearest of the 256-colour palette, by terminfo's colors#256.
      {"refuses the setting query", {"TERM=xterm-256color", "LANG=C.UTF-8"}, kVte, {}, 19},
      {"8 colours by terminfo", {"TERM=xterm", "LANG=C.UTF-8"}, kVte, {}, 4},
      // mlterm: its entry says 8 colours, its answer one of 256.
      {"the setting answered in 256 colours",
       {"TERM=mlterm", "LANG=C.UTF-8"},
       {"", "\x1bP1$r0;48;5;16m\x1b\\"},
       {},
       19},
      {"COLORTERM", kTruecolour, kSilent, {}, kVgaBlue},
      {"NO_COLOR", {"TERM=xterm", "LANG=C.UTF-8", "NO_COLOR=1"}, kXterm, {}, -1},
      {"--colour-depth 256", kTruecolour, kSilent, {"--colour-depth", "256"}, 19},
      {"--colour-depth 16", kTruecolour, kXterm, {"--colour-depth", "16"}, 4},
      {"--colour-depth 24bit",
       {"TERM=xterm", "LANG=C.UTF-8"},
       kVte,
       {"--colour-depth", "24bit"},
       kVgaBlue},
      {"NO_COLOR empty", {"TERM=xterm", "LANG=C.UTF-8", "NO_COLOR="}, kXterm, {}, kVgaBlue},
      {"--colour over NO_COLOR",
       {"TERM=xterm", "LANG=C.UTF-8", "NO_COLOR=1"},
       kXterm,
       {"--colour"},
       kVgaBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Demo d(c.env, c.answers, c.args);
    ASSERT_TRUE(d.enter(1));
    EXPECT_EQ(d.cell(7, 20).bg, c.background);
    // No answer reaches the screen: the row above the window's frame is as the program drew it.
    EXPECT_EQ(d.text(25, 1, 15), std::u32string(15, U' '));
  }
}

TEST(Colours, NoColorGivesAReadableMonochromeMenuWithoutAnyColour) {
  Demo d({"TERM=xterm-256color", "COLORTERM=truecolor", "LANG=C.UTF-8", "NO_COLOR=1"}, kSilent);
  ASSERT_TRUE(d.enter(3));
  EXPECT_EQ(d.text(7, 34, 14), U"Book List Demo");
  EXPECT_TRUE(d.cell(7, 27).reverse) << "the highlight in reverse video";
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      const test::Seen s = d.cell(r, c);
      ASSERT_TRUE(s.fg == -1 && s.bg == -1) << r << "," << c << ": " << test::describe(s);
    }
}

// The menu help's "Book" at (7, 34) blinks; the arrow beside it at (7, 32) does not.
struct BlinkCase {
  const char* name;
  std::vector<std::string> env;
  TerminalAnswers answers;
  std::vector<std::string> args;
  bool program_blinks;
  bool sgr_blink;  // the terminal is asked to blink it
};

TEST(Blinking, TheProgramBlinksWhereTheTerminalDoesNot) {
  const std::vector<std::string> kitty = {"TERM=xterm-kitty", "COLORTERM=truecolor",
                                          "LANG=C.UTF-8"};
  const std::vector<std::string> xterm = {"TERM=xterm", "LANG=C.UTF-8"};
  std::vector<std::string> alacritty = kTruecolour;
  alacritty.push_back("ALACRITTY_WINDOW_ID=1");
  const BlinkCase cases[] = {
      {"kitty", kitty, kKitty, {}, true, false},
      {"alacritty", alacritty, kSilent, {}, true, false},
      {"xterm", xterm, kXterm, {}, false, true},
      {"xterm, --blink program", xterm, kXterm, {"--blink", "program"}, true, false},
      {"kitty, --blink off", kitty, kKitty, {"--blink", "off"}, false, false},
      {"kitty, --blink terminal", kitty, kKitty, {"--blink", "terminal"}, false, true},
  };
  for (const BlinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    Demo d(c.env, c.answers, c.args);
    ASSERT_TRUE(d.enter(2));
    EXPECT_EQ(d.cell(7, 34).blink, c.sgr_blink);
    const auto arrow = d.cell(7, 32);
    if (c.program_blinks) {
      // Off, on and off again, each change writing little more than the blinking cells.
      for (char32_t want : {U' ', U'B', U' '}) {
        const std::size_t before = d.pty().output().size();
        EXPECT_TRUE(d.wait_for([&] { return d.cell(7, 34).glyph == want; }))
            << "never showed U+" << std::hex << static_cast<std::uint32_t>(want);
        EXPECT_LT(d.pty().output().size() - before, 200u);
        EXPECT_EQ(d.cell(7, 32), arrow);
      }
    } else {
      // A phase lasts under a quarter of a second: three of them pass without a change.
      d.pty().play_for(700ms);
      EXPECT_EQ(d.cell(7, 34).glyph, U'B');
    }
  }
}

// A window of 80 x 24, the size most terminals open at: the program asks for 80 x 25. Granted,
// the demo runs and the window gets its size back at the end; refused, the notice says how to
// go on and how to leave, and Esc or Ctrl-C leaves at once.
TerminalAnswers small_window(bool grants) {
  TerminalAnswers a = kVte;
  a.rows = 24;
  a.grants_resize = grants;
  return a;
}

TEST(SmallerWindows, WhereTheTerminalGrantsTheRequestTheDemoRuns) {
  Demo d(kTruecolour, small_window(true));
  ASSERT_TRUE(d.enter(1));
  EXPECT_NE(d.pty().output().find("\x1b[8;25;80t"), std::string::npos);
  EXPECT_EQ(d.pty().output().find("press Esc to quit"), std::string::npos);
  EXPECT_EQ(d.cell(25, 1).glyph, U' ');
  // Suspended, the window gets its own size back; resumed, it is asked again. (This child's
  // process group has no shell to stop it, so it goes on at once.)
  const std::size_t before = d.pty().output().size();
  d.pty().signal(SIGTSTP);
  const auto asked_again = [&] {
    const std::size_t back = d.pty().output().find("\x1b[?1049l\x1b[8;24;80t", before);
    return back != std::string::npos &&
           d.pty().output().find("\x1b[8;25;80t", back) != std::string::npos;
  };
  ASSERT_TRUE(d.pty().play_until(asked_again, kTimeout)) << "size not given back and asked again";
  EXPECT_TRUE(d.wait_for_text(3, 30, U"Press Enter to Continue")) << "not repainted";
  d.pty().signal(SIGTERM);
  ASSERT_TRUE(d.pty().wait_exit(kTimeout));
  // The alternate screen left, then the window given its own size back.
  EXPECT_TRUE(d.pty().output().ends_with("\x1b[?1049l\x1b[8;24;80t")) << "given back wrong";
}

TEST(SmallerWindows, WhereItDoesNotTheNoticeSaysHowToGoOnAndEscOrCtrlCQuit) {
  for (const char* quit : {"\x1b", "\x03"}) {
    SCOPED_TRACE(quit[0] == '\x1b' ? "Esc" : "Ctrl-C");
    Demo d(kTruecolour, small_window(false));
    const std::u32string notice = U"Make the window at least 80 x 25, or press Esc to quit.";
    const int col = (80 - static_cast<int>(notice.size())) / 2 + 1;
    ASSERT_TRUE(d.pty().play_until([&] { return d.text(13, col, 55) == notice; }, kTimeout))
        << "no notice";
    // Other keys are ignored.
    d.pty().type("\rx\x1b[B");
    d.pty().play_for(300ms);
    EXPECT_FALSE(d.pty().wait_exit(10ms));
    d.pty().type(quit);
    EXPECT_EQ(d.pty().wait_exit(kTimeout), 0);
    EXPECT_TRUE(d.pty().output().ends_with("\x1b[?1049l")) << "the terminal not given back";
  }
}

// In a bigger window every cell beyond the 80 x 25 screen keeps the terminal's default
// background, on a terminal that erases in colour too, over screens that clear to blue.
TEST(BiggerWindows, NothingOutsideTheScreenTakesItsColours) {
  TerminalAnswers big = kXterm;
  big.cols = 120;
  big.rows = 40;
  Demo d({"TERM=xterm-256color", "LANG=C.UTF-8"}, big);
  ASSERT_TRUE(d.enter(3));
  d.pty().type("\r");  // the book list
  d.pty().play_for(500ms);
  ASSERT_TRUE(d.wait_for([] { return true; }));
  for (int r = 1; r <= 40; ++r)
    for (int c = 1; c <= 120; ++c) {
      if (r <= kRows && c <= kCols) continue;
      const test::Seen s = d.cell(r, c);
      ASSERT_TRUE(s.bg == -1 && s.glyph == U' ') << r << "," << c << ": " << test::describe(s);
    }
  EXPECT_EQ(d.cell(1, 1).bg, kVgaBlue) << "the book list help's own background";
}

}  // namespace
}  // namespace sk
