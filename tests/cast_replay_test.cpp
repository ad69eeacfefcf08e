// A recording of a run replayed by `asciinema cat` on a pseudo-terminal, as a user would play
// it, into a terminal model: the replay ends on exactly the screen the run ended on, every
// cell's glyph and look and the cursor.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/headless.h"
#include "tests/support/recorded_cast.h"
#include "tests/support/vterm_screen.h"

namespace sk {
namespace {

// Runs `asciinema cat` on a pseudo-terminal, as a user's terminal would, and gives back
// everything it wrote. The terminal is raw, so the bytes arrive as they are in the file.
std::string asciinema_cat(const std::string& path, int& status) {
  int master = -1;
  winsize ws{};
  ws.ws_row = kRows;
  ws.ws_col = kCols;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    termios t{};
    ::tcgetattr(STDIN_FILENO, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &t);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::execlp("asciinema", "asciinema", "cat", path.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string out;
  if (pid < 0) return out;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;  // EIO once the child has gone
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(master);
  ::waitpid(pid, &status, 0);
  return out;
}

struct Case {
  const char* what;
  const char* keys;
  bool mono;
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
  return os << c.what << " (keys \"" << c.keys << "\")";
}

class CastReplay : public ::testing::TestWithParam<Case> {};

TEST_P(CastReplay, AsciinemaCatShowsTheScreenTheRunEndedOn) {
  const test::RecordedCast cast = test::record_cast(GetParam().keys, 2.5, GetParam().mono);
  const auto path = std::filesystem::temp_directory_path() /
                    ("skdemo-cast-" + std::to_string(::getpid()) + ".cast");
  { std::ofstream(path, std::ios::binary) << cast.text; }
  int status = -1;
  const std::string shown = asciinema_cat(path.string(), status);
  std::filesystem::remove(path);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "asciinema cat failed (is asciinema installed? scripts/install-deps test):\n"
      << shown;

  test::VtermScreen term;
  term.feed(shown);
  EXPECT_EQ(term.scrolled(), 0);
  const test::ScreenView dump(cast.run.final_screen);
  const Console console = [&] {
    Console c(GetParam().mono);
    for (int r = 1; r <= kRows; ++r)
      for (int col = 1; col <= kCols; ++col) {
        const auto byte = cp437::encode(dump.text(r, col, 1));
        const Cell cell{byte.at(0), dump.attr(r, col)};
        c.write_cells(r, col, std::span(&cell, 1));
      }
    return c;
  }();
  int wrong = 0;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      const ColourMode mode = GetParam().mono ? ColourMode::Monochrome : ColourMode::Truecolor;
      const test::Seen should = test::expected(console.cell(r, c), mode);
      const test::Seen is = test::seen(term.cell(r, c));
      if (!test::looks_alike(should, is, mode) && ++wrong <= 5)
        ADD_FAILURE() << "row " << r << " col " << c << ": dump says " << test::describe(should)
                      << ", the replay shows " << test::describe(is);
    }
  EXPECT_EQ(wrong, 0);
  const Cursor cursor = term.cursor();
  const bool visible = dump.cursor_line().ends_with("normal");
  EXPECT_EQ(cursor.shape == CursorShape::Normal, visible);
  if (visible) {
    char want[64];
    std::snprintf(want, sizeof want, "cursor %d %d normal", cursor.row, cursor.col);
    EXPECT_EQ(dump.cursor_line(), want);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, CastReplay,
                         ::testing::Values(Case{"menu, item 3 highlighted",
                                                "Enter Enter Enter Down Down", false},
                                           Case{"menu help, blinking words", "Enter Enter", false},
                                           Case{"program ended", "Enter Esc", false},
                                           Case{"monochrome menu", "Enter Enter Enter End", true}));

}  // namespace
}  // namespace sk
