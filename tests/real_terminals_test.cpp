// The demo in real terminals (xterm, kitty, alacritty, xfce4-terminal), each on a virtual X
// display of its own, typed at as a user types and judged from screenshots: the exact VGA
// colours behind the welcome screen and on the main menu, the menu help's blinking word
// changing between screenshots while a steady cell does not, and the shell's terminal settings
// the same after the demo as before. A terminal that is not installed is skipped; they are
// installed by scripts/install-deps terminals.
#include <gtest/gtest.h>

#include <chrono>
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

struct RealTerminal {
  std::string name;
  std::string window_class;
  // The command line that starts the terminal running `command`, 80 x 25 cells.
  std::vector<std::string> (*argv)(const TempDir& dir, const std::vector<std::string>& command);
};
void PrintTo(const RealTerminal& t, std::ostream* os) { *os << t.name; }

std::vector<std::string> then(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

const RealTerminal kTerminals[] = {
    {"xterm", "XTerm",
     [](const TempDir&, const std::vector<std::string>& command) {
       return then(
           {"xterm", "-fa", "DejaVu Sans Mono", "-fs", "11", "-geometry", "80x25+0+0", "-e"},
           command);
     }},
    {"kitty", "kitty",
     [](const TempDir&, const std::vector<std::string>& command) {
       return then({"kitty", "--config", "NONE", "-o", "initial_window_width=80c", "-o",
                    "initial_window_height=25c", "-o", "remember_window_size=no"},
                   command);
     }},
    {"alacritty", "Alacritty",
     [](const TempDir& dir, const std::vector<std::string>& command) {
       { std::ofstream(dir.file("alacritty.yml")) << "# no settings\n"; }
       return then({"alacritty", "--config-file", dir.file("alacritty.yml"), "-o",
                    "window.dimensions.columns=80", "-o", "window.dimensions.lines=25", "-e"},
                   command);
     }},
    {"xfce4-terminal", "Xfce4-terminal",
     [](const TempDir&, const std::vector<std::string>& command) {
       return then({"xfce4-terminal", "--disable-server", "--geometry=80x25+0+0", "--hide-menubar",
                    "--hide-toolbar", "--hide-scrollbar", "-x"},
                   command);
     }},
};

// Where the terminal draws each cell, found from the two marked corner cells.
struct Grid {
  int left = 0, top = 0;
  double cell_width = 0, cell_height = 0;
  int x(int col) const { return left + static_cast<int>((col - 0.5) * cell_width); }
  int y(int row) const { return top + static_cast<int>((row - 0.5) * cell_height); }
};

// The bounding box of the marker colour: from the top-left cell to the bottom-right one.
std::optional<Grid> find_grid(const Screenshot& s) {
  int x0 = s.width(), y0 = s.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.at(x, y) == kMarker) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0 || x1 - x0 < 80 * 4 || y1 - y0 < 25 * 6) return std::nullopt;  // both corners
  return Grid{x0, y0, (x1 - x0 + 1) / 80.0, (y1 - y0 + 1) / 25.0};
}

// The shell in the terminal: marks the corner cells, waits for the test to have seen them,
// then runs the demo between two readings of the terminal's settings.
constexpr const char* kShell =
    "d=$1; shift\n"
    "printf '\\033[?25l\\033[2J\\033[H\\033[48;2;255;0;0m \\033[25;80H \\033[0m'\n"
    "while [ ! -e \"$d/go\" ]; do sleep 0.05; done\n"
    "stty -a > \"$d/before\"\n"
    "\"$@\"\n"
    "echo $? > \"$d/status.new\" && stty -a > \"$d/after\" && mv \"$d/status.new\" "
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
    if (test::find_in_path(t.argv(dir_, {})[0], path ? path : "").empty())
      GTEST_SKIP() << t.name << " is not installed: run scripts/install-deps terminals";
    const std::string error = display_.start(1024, 768);
    ASSERT_TRUE(error.empty()) << error;
    { std::ofstream(dir_.file("shell.sh")) << kShell; }
    const std::vector<std::string> command = {
        "sh", dir_.file("shell.sh"), dir_.path().string(), SKDEMO_BINARY, "--date", "1992-01-05"};
    // A home of its own: no user setting of the terminal's or of skdemo's reaches the test.
    const std::vector<std::string> env = {"HOME=" + dir_.path().string(),
                                          "XDG_CONFIG_HOME=" + dir_.file("config"), "LANG=C.UTF-8",
                                          "LIBGL_ALWAYS_SOFTWARE=1"};
    ASSERT_GT(display_.spawn(t.argv(dir_, command), env, dir_.file("terminal.log")), 0);
    window_ = display_.find_window(t.window_class,
                                   std::chrono::duration_cast<std::chrono::seconds>(kTimeout));
    ASSERT_FALSE(window_.empty()) << "no window: " << test::read_file(dir_.file("terminal.log"));
    ASSERT_TRUE(until([&](const Screenshot& s) { return (grid_ = find_grid(s)).has_value(); }))
        << "the marked corners never showed";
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
  // Waits until the centre of cell (row, col) shows `want`; the colour it showed last.
  Rgb wait_for_colour(int row, int col, Rgb want) {
    until([&](const Screenshot& s) { return colour(s, row, col) == want; });
    return colour(last_, row, col);
  }
  // The inside of a cell, for telling two looks of it apart.
  std::string look(const Screenshot& s, int row, int col) const {
    const int w = static_cast<int>(grid_->cell_width), h = static_cast<int>(grid_->cell_height);
    return s.area(grid_->x(col) - w / 2 + 1, grid_->y(row) - h / 2 + 1, w - 2, h - 2);
  }
  void press(const std::string& key) {
    ASSERT_TRUE(display_.xdotool({"windowfocus", "--sync", window_}));
    ASSERT_TRUE(display_.xdotool({"key", "--clearmodifiers", key}));
  }

  TempDir dir_{"real-terminal"};
  XDisplay display_;
  std::string window_;
  std::optional<Grid> grid_;
  Screenshot last_;
};

TEST_P(RealTerminalTest, ExactColoursBlinkingAndTheTerminalGivenBack) {
  // The notice over the welcome screen: the red of its top frame.
  EXPECT_EQ(wait_for_colour(6, 16, kVgaRed), kVgaRed);
  press("Return");
  // The welcome screen: VGA blue behind its prose, black beside its window.
  EXPECT_EQ(wait_for_colour(7, 20, kVgaBlue), kVgaBlue);
  EXPECT_EQ(colour(last_, 7, 5), kVgaBlack);

  press("Return");
  // The menu help: its red window; the word "Book" at (7, 34) blinks, the arrow at (7, 32)
  // does not. Screenshots over two and a half seconds see both phases of either blink rate.
  ASSERT_EQ(wait_for_colour(8, 4, kVgaRed), kVgaRed);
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
  EXPECT_EQ(wait_for_colour(7, 27, kVgaBrown), kVgaBrown);
  EXPECT_EQ(colour(last_, 10, 27), kVgaBlack);

  press("End");
  press("Return");  // Exit Demo
  ASSERT_TRUE(until([&](const Screenshot&) {
    return !test::read_file(dir_.file("status")).empty();
  })) << "the demo did not end";
  EXPECT_EQ(test::read_file(dir_.file("status")), "0\n");
  EXPECT_EQ(test::read_file(dir_.file("after")), test::read_file(dir_.file("before")));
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
