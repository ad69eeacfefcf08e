// The demo in real terminals (xterm, kitty, alacritty, xfce4-terminal, Konsole, rxvt-unicode,
// st, mlterm, and GNU screen and tmux inside xterm), each on a virtual X display of its own,
// typed at as a user types and judged from screenshots: the VGA colours behind the welcome
// screen and on the main menu (exact, or within a few steps where only 256 colours reach the
// terminal), the menu help's blinking word changing between screenshots while a steady cell
// does not, and the shell's terminal settings the same after the demo as before; started at
// 80 x 24, the demo where the terminal grows its window when asked, else the notice that Esc
// leaves; at 120 x 40, nothing outside the demo's 80 x 25 screen changed. A terminal that is not
// installed is skipped; they are installed by scripts/install-deps terminals. With
// SKDEMO_SCREENSHOTS set to a directory, the last screenshot of each test is left there.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_display.h"

namespace sk {
namespace {

using namespace std::chrono_literals;
using test::Rgb;
using test::Screenshot;
using test::TempDir;
using test::XDisplay;

constexpr auto kTimeout = 30s;
constexpr Rgb kMarker{255, 0, 0};  // the corner cells the shell paints before the demo
constexpr Rgb kVgaBlack{0, 0, 0}, kVgaBlue{0, 0, 170}, kVgaRed{170, 0, 0}, kVgaBrown{170, 85, 0};

// The window's size in cells when the terminal starts.
struct Size {
  int cols = 80, rows = 25;
};

struct RealTerminal {
  std::string name;
  std::string window_class;
  // The command line that starts the terminal running `command` in a window of `size`.
  std::vector<std::string> (*argv)(const TempDir& dir, Size size,
                                   const std::vector<std::string>& command);
  // How far each channel may be from VGA: 0 where 24-bit colour reaches the terminal, a few
  // steps where the nearest of 256 colours does.
  int colour_error = 0;
  bool grants_resize = false;  // grows its window from 80 x 24 when asked
  // Why the 80 x 24 start cannot be judged on this display, or null.
  const char* no_80x24 = nullptr;
};
void PrintTo(const RealTerminal& t, std::ostream* os) { *os << t.name; }

std::vector<std::string> then(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}
// GNU screen's session of a test, named after the test's folder so that it can be ended.
std::string screen_session(const TempDir& dir) {
  return "skdemo-test-" + dir.path().filename().string();
}

std::string cells(Size size) { return std::to_string(size.cols) + "x" + std::to_string(size.rows); }

// `term`: the TERM xterm sets, its own "xterm" where empty.
std::vector<std::string> xterm(Size size, const std::vector<std::string>& command,
                               const std::string& term = {}) {
  std::vector<std::string> argv = {"xterm", "-fa",       "DejaVu Sans Mono",  "-fs",
                                   "11",    "-geometry", cells(size) + "+0+0"};
  if (!term.empty()) argv.insert(argv.end(), {"-tn", term});
  argv.push_back("-e");
  return then(argv, command);
}

// The 256-colour cube's steps lie at most 8 from a VGA level (170 -> 175, 85 -> 95 is 10).
constexpr int k256ColourError = 12;

const RealTerminal kTerminals[] = {
    {"xterm", "XTerm",
     [](const TempDir&, Size size, const std::vector<std::string>& command) {
       return xterm(size, command);
     }},
    {"kitty", "kitty",
     [](const TempDir&, Size size, const std::vector<std::string>& command) {
       return then({"kitty", "--config", "NONE", "-o",
                    "initial_window_width=" + std::to_string(size.cols) + "c", "-o",
                    "initial_window_height=" + std::to_string(size.rows) + "c", "-o",
                    "remember_window_size=no"},
                   command);
     }},
    {"alacritty", "Alacritty",
     [](const TempDir& dir, Size size, const std::vector<std::string>& command) {
       { std::ofstream(dir.file("alacritty.yml")) << "# no settings\n"; }
       return then({"alacritty", "--config-file", dir.file("alacritty.yml"), "-o",
                    "window.dimensions.columns=" + std::to_string(size.cols), "-o",
                    "window.dimensions.lines=" + std::to_string(size.rows), "-e"},
                   command);
     }},
    {"xfce4-terminal", "Xfce4-terminal",
     [](const TempDir&, Size size, const std::vector<std::string>& command) {
       return then({"xfce4-terminal", "--disable-server", "--geometry=" + cells(size) + "+0+0",
                    "--hide-menubar", "--hide-toolbar", "--hide-scrollbar", "-x"},
                   command);
     },
     0, true},
    {"konsole", "konsole",
     [](const TempDir&, Size size, const std::vector<std::string>& command) {
       return then({"konsole", "--nofork", "--hide-menubar", "--hide-tabbar", "-p",
                    "TerminalColumns=" + std::to_string(size.cols), "-p",
                    "TerminalRows=" + std::to_string(size.rows), "-e"},
                   command);
     },
     0, true,
     "Konsole grants the request to grow but, with no window manager, keeps its window: the top "
     "row scrolls out of sight (docs/terminals.md)"},
    {"rxvt-unicode", "URxvt",
     [](const TempDir&, Size size, const std::vector<std::string>& command) {
       return then({"urxvt", "+sb", "-fn", "xft:DejaVu Sans Mono:size=11", "-geometry",
                    cells(size) + "+0+0", "-e"},
                   command);
     },
     k256ColourError, true},
    {"st", "st-256color",
     [](const TempDir&, Size size, const std::vector<std::string>& command) {
       return then({"stterm", "-f", "DejaVu Sans Mono:size=11", "-g", cells(size) + "+0+0", "-e"},
                   command);
     },
     k256ColourError},
    {"mlterm", "mlterm",
     [](const TempDir&, Size size, const std::vector<std::string>& command) {
       return then({"mlterm", "--sbmod=none", "-g", cells(size) + "+0+0", "-e"}, command);
     },
     k256ColourError, true},
    // GNU screen 4.9 passes on 256 colours at most, where its own TERM and the outer
    // terminal's say 256, as docs/terminals.md tells users to set them.
    {"screen", "XTerm",
     [](const TempDir& dir, Size size, const std::vector<std::string>& command) {
       { std::ofstream(dir.file("screenrc")) << "startup_message off\nterm screen-256color\n"; }
       return xterm(
           size, then({"screen", "-S", screen_session(dir), "-c", dir.file("screenrc")}, command),
           "xterm-256color");
     },
     k256ColourError},
    // tmux set up for 24-bit colour as docs/terminals.md tells users, its status line off so
    // that the pane is the window.
    {"tmux", "XTerm",
     [](const TempDir& dir, Size size, const std::vector<std::string>& command) {
       {
         std::ofstream(dir.file("tmux.conf"))
             << "set -g status off\nset -g default-terminal tmux-256color\n"
                "set -as terminal-features ',xterm*:RGB'\n";
       }
       return xterm(size, then({"env", "COLORTERM=truecolor", "tmux", "-S", dir.file("tmux.sock"),
                                "-f", dir.file("tmux.conf"), "new-session"},
                               command));
     }},
};

// Where the terminal draws each cell, found from the two marked corner cells.
struct Grid {
  int left = 0, top = 0;
  double cell_width = 0, cell_height = 0;
  int x(int col) const { return left + static_cast<int>((col - 0.5) * cell_width); }
  int y(int row) const { return top + static_cast<int>((row - 0.5) * cell_height); }
};

// The bounding box of the marker colour: from the top-left cell to the bottom-right one of a
// window of `size`.
std::optional<Grid> find_grid(const Screenshot& s, Size size) {
  int x0 = s.width(), y0 = s.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.at(x, y) == kMarker) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0 || x1 - x0 < size.cols * 4 || y1 - y0 < size.rows * 6) return std::nullopt;
  return Grid{x0, y0, (x1 - x0 + 1) / static_cast<double>(size.cols),
              (y1 - y0 + 1) / static_cast<double>(size.rows)};
}

// Whether each channel is within `error` of the other colour's.
bool near(Rgb a, Rgb b, int error) {
  return std::abs(a.r - b.r) <= error && std::abs(a.g - b.g) <= error &&
         std::abs(a.b - b.b) <= error;
}

// The shell in the terminal: marks the corner cells (the 256-colour cube's pure red, which
// every terminal here shows exactly), waits for the test to have seen them, then runs the
// demo between two readings of the terminal's settings.
constexpr const char* kShell =
    "d=$1; shift\n"
    "printf '\\033[?25l\\033[2J\\033[H\\033[48;5;196m \\033[999;999H \\033[0m'\n"
    "while [ ! -e \"$d/go\" ]; do sleep 0.05; done\n"
    "stty -a > \"$d/before\"\n"
    "\"$@\"\n"
    // The terminal may take a moment to give the window its size back.
    "echo $? > \"$d/status.new\" && sleep 0.5 && stty -a > \"$d/after\" && "
    "mv \"$d/status.new\" "
    "\"$d/status\"\n"
    "exec sleep 600\n";

class RealTerminalTest : public testing::TestWithParam<RealTerminal> {
 protected:
  void SetUp() override {
    const RealTerminal& t = GetParam();
    const char* path = std::getenv("PATH");
    for (const char* tool : {"Xvfb", "xdotool", "import"})
      if (test::find_in_path(tool, path ? path : "").empty())
        GTEST_SKIP() << tool << " is missing: run scripts/install-deps terminals";
    std::vector<std::string> programs = {t.argv(dir_, {}, {})[0]};
    if (t.name == "tmux" || t.name == "screen") programs.push_back(t.name);
    for (const std::string& program : programs)
      if (test::find_in_path(program, path ? path : "").empty())
        GTEST_SKIP() << program << " is not installed: run scripts/install-deps terminals";
  }
  void TearDown() override {
    // The multiplexers go on by themselves once their window is gone: each is ended here.
    if (GetParam().name == "tmux")
      test::run_child({"tmux", "-S", dir_.file("tmux.sock"), "kill-server"});
    if (GetParam().name == "screen")
      test::run_child({"screen", "-S", screen_session(dir_), "-X", "quit"});
    const char* keep = std::getenv("SKDEMO_SCREENSHOTS");
    if (keep && *keep && !last_.empty()) {
      // The test's name is "Test/terminal".
      const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
      std::ofstream(
          std::string(keep) + "/" + GetParam().name + "-" + test.substr(0, test.find('/')) + ".ppm",
          std::ios::binary)
          << last_.to_ppm();
    }
  }

  // Starts the terminal in a window of `size`, the shell in it marking the corners, and sets
  // the demo going once the marks show.
  void start(Size size) {
    const RealTerminal& t = GetParam();
    const std::string error = display_.start(1280, 1024);
    ASSERT_TRUE(error.empty()) << error;
    { std::ofstream(dir_.file("shell.sh")) << kShell; }
    const std::vector<std::string> command = {
        "sh", dir_.file("shell.sh"), dir_.path().string(), SKDEMO_BINARY, "--date", "1992-01-05"};
    // A home of its own: no user setting of the terminal's or of skdemo's reaches the test.
    const std::vector<std::string> env = {
        "HOME=" + dir_.path().string(), "XDG_CONFIG_HOME=" + dir_.file("config"),
        "XDG_RUNTIME_DIR=" + dir_.path().string(), "LANG=C.UTF-8", "LIBGL_ALWAYS_SOFTWARE=1"};
    ASSERT_GT(display_.spawn(t.argv(dir_, size, command), env, dir_.file("terminal.log")), 0);
    window_ = display_.find_window(t.window_class,
                                   std::chrono::duration_cast<std::chrono::seconds>(kTimeout));
    ASSERT_FALSE(window_.empty()) << "no window: " << test::read_file(dir_.file("terminal.log"));
    ASSERT_TRUE(until([&](const Screenshot& s) {
      return (grid_ = find_grid(s, size)).has_value();
    })) << "the marked corners never showed";
    marked_ = last_;
    { std::ofstream(dir_.file("go")); }
  }

  // Takes screenshots until `done` holds for one, or the timeout has passed.
  bool until(const std::function<bool(const Screenshot&)>& done) {
    const auto end = std::chrono::steady_clock::now() + kTimeout;
    while (std::chrono::steady_clock::now() < end) {
      last_ = display_.screenshot();
      if (!last_.empty() && done(last_)) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }
  Rgb colour(const Screenshot& s, int row, int col) const {
    return s.at(grid_->x(col), grid_->y(row));
  }
  // Waits until the centre of cell (row, col) shows `want`, give or take the terminal's
  // colour error; the colour it showed last.
  Rgb wait_for_colour(int row, int col, Rgb want) {
    until([&](const Screenshot& s) { return near(colour(s, row, col), want, error()); });
    return colour(last_, row, col);
  }
  int error() const { return GetParam().colour_error; }
  // The inside of a cell, for telling two looks of it apart.
  std::string look(const Screenshot& s, int row, int col) const {
    const int w = static_cast<int>(grid_->cell_width), h = static_cast<int>(grid_->cell_height);
    return s.area(grid_->x(col) - w / 2 + 1, grid_->y(row) - h / 2 + 1, w - 2, h - 2);
  }
  void press(const std::string& key) {
    ASSERT_TRUE(display_.xdotool({"windowfocus", "--sync", window_}));
    ASSERT_TRUE(display_.xdotool({"key", "--clearmodifiers", key}));
  }
  // From the welcome screen through the menu help to the main menu, and Exit Demo there.
  void leave_from_welcome() {
    press("Return");
    ASSERT_TRUE(near(wait_for_colour(8, 4, kVgaRed), kVgaRed, error())) << "no menu help";
    press("Return");
    ASSERT_TRUE(near(wait_for_colour(7, 27, kVgaBrown), kVgaBrown, error())) << "no main menu";
    press("End");
    press("Return");
  }
  // The demo has ended with `status`, the shell's terminal settings as they were before it.
  void expect_ended(const std::string& status) {
    ASSERT_TRUE(until([&](const Screenshot&) {
      return !test::read_file(dir_.file("status")).empty();
    })) << "the demo did not end";
    EXPECT_EQ(test::read_file(dir_.file("status")), status);
    EXPECT_EQ(test::read_file(dir_.file("after")), test::read_file(dir_.file("before")));
  }

  TempDir dir_{"real-terminal"};
  XDisplay display_;
  std::string window_;
  std::optional<Grid> grid_;
  Screenshot marked_;  // the marked corners, before the demo
  Screenshot last_;
};

#define EXPECT_NEAR_VGA(seen, want) \
  EXPECT_TRUE(near(seen, want, error())) << describe(seen) << " for " << describe(want)

TEST_P(RealTerminalTest, ColoursBlinkingAndTheTerminalGivenBack) {
  start({80, 25});
  // The notice over the welcome screen: the red of its top frame.
  EXPECT_NEAR_VGA(wait_for_colour(6, 16, kVgaRed), kVgaRed);
  press("Return");
  // The welcome screen: VGA blue behind its prose, black beside its window.
  EXPECT_NEAR_VGA(wait_for_colour(7, 20, kVgaBlue), kVgaBlue);
  EXPECT_NEAR_VGA(colour(last_, 7, 5), kVgaBlack);

  press("Return");
  // The menu help: its red window; the word "Book" at (7, 34) blinks, the arrow at (7, 32)
  // does not. Screenshots over two and a half seconds see both phases of either blink rate.
  EXPECT_NEAR_VGA(wait_for_colour(8, 4, kVgaRed), kVgaRed);
  std::set<std::string> word, arrow;
  for (int i = 0; i < 12; ++i) {
    const Screenshot s = display_.screenshot();
    word.insert(look(s, 7, 34));
    arrow.insert(look(s, 7, 32));
    std::this_thread::sleep_for(200ms);
  }
  EXPECT_GE(word.size(), 2u) << "the blinking word stood still";
  EXPECT_EQ(arrow.size(), 1u) << "a steady cell changed";

  press("Return");
  // The main menu: the highlight in VGA brown, the other items on black.
  EXPECT_NEAR_VGA(wait_for_colour(7, 27, kVgaBrown), kVgaBrown);
  EXPECT_NEAR_VGA(colour(last_, 10, 27), kVgaBlack);

  press("End");
  press("Return");  // Exit Demo
  expect_ended("0\n");
}

TEST_P(RealTerminalTest, StartedAt80x24) {
  if (GetParam().no_80x24) GTEST_SKIP() << GetParam().no_80x24;
  start({80, 24});
  if (GetParam().grants_resize) {
    // The window grows by a row, and the demo simply runs.
    EXPECT_NEAR_VGA(wait_for_colour(6, 16, kVgaRed), kVgaRed);
    press("Return");
    EXPECT_NEAR_VGA(wait_for_colour(7, 20, kVgaBlue), kVgaBlue);
    leave_from_welcome();
    expect_ended("0\n");
  } else {
    // The notice, in the terminal's own colours, over an otherwise empty window; Esc leaves.
    const Rgb empty = colour(marked_, 12, 40);
    ASSERT_TRUE(until([&](const Screenshot& s) {
      for (int col = 1; col <= 20; ++col)
        if (s.area(grid_->x(col) - 3, grid_->y(1) - 3, 6, 6) !=
            marked_.area(grid_->x(col) - 3, grid_->y(1) - 3, 6, 6))
          return colour(s, 12, 40) == empty;
      return false;
    })) << "no notice in the first row";
    press("Escape");
    expect_ended("0\n");
  }
}

TEST_P(RealTerminalTest, At120x40NothingOutsideTheScreenChanges) {
  start({120, 40});
  const Rgb empty = colour(marked_, 30, 100);
  press("Return");
  EXPECT_NEAR_VGA(wait_for_colour(7, 20, kVgaBlue), kVgaBlue);
  // Right of the screen, below it, and beyond both: the window's own background.
  for (auto [row, col] : {std::pair{7, 100}, std::pair{30, 40}, std::pair{30, 100}})
    EXPECT_EQ(colour(last_, row, col), empty) << row << "," << col << ": " << describe(empty);
  leave_from_welcome();
  expect_ended("0\n");
}

std::string terminal_name(const testing::TestParamInfo<RealTerminal>& p) {
  std::string name = p.param.name;
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Terminals, RealTerminalTest, testing::ValuesIn(kTerminals), terminal_name);

}  // namespace
}  // namespace sk
