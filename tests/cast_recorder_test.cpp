// Recordings of runs as asciicasts: the file is asciicast v2 with paced time stamps, and
// `asciinema cat` replays it, into a terminal model, to exactly the screen the run ended on.
#include "recording/cast_recorder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_run.h"
#include "scripted/key_script.h"
#include "tests/support/headless.h"
#include "tests/support/vterm_screen.h"

namespace sk {
namespace {

struct Cast {
  std::string text;  // the recording
  HeadlessResult run;
};

// Runs the key script headless with a recorder attached, writing frames `pace` seconds apart into
// a string. The checks are EXPECT, not ASSERT, because ASSERT can only be used in functions
// returning void.
Cast record(std::string_view keys, double pace, bool mono = false) {
  const KeyScript script = parse_key_script(keys);
  EXPECT_TRUE(script.ok());
  std::ostringstream out;
  CastRecorder recorder(out, pace);
  HeadlessConfig config;
  config.steps = script.steps;
  config.mono = mono;
  config.recorders = {&recorder};
  Cast c;
  c.run = run_headless(config);
  EXPECT_TRUE(recorder.ok());
  c.text = out.str();
  return c;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  // A newline at the end of the text adds no empty last line, so the count is that of the
  // recording's own lines.
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs `asciinema cat` on a pseudo-terminal, as a user's terminal would, and gives back
// everything it wrote. The terminal is raw, so the bytes arrive as they are in the file.
std::string asciinema_cat(const std::string& path, int& status) {
  // `status` is written only once a child has been started and waited for; after a failed fork it
  // keeps the caller's value.
  int master = -1;
  winsize ws{};
  ws.ws_row = kRows;
  ws.ws_col = kCols;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    // Raw mode is set in the child before asciinema starts, so not even its first newline is
    // turned into a carriage return and newline. Exit status 127 means that asciinema could not be
    // started.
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
  // The output is drained before the child is waited for: a child blocked on a full terminal
  // buffer would never exit, and waitpid would never return.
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

// Lets GoogleTest name a failing case by its description and keys.
std::ostream& operator<<(std::ostream& os, const Case& c) {
  return os << c.what << " (keys \"" << c.keys << "\")";
}

class CastReplay : public ::testing::TestWithParam<Case> {};

TEST_P(CastReplay, AsciinemaCatShowsTheScreenTheRunEndedOn) {
  const Cast cast = record(GetParam().keys, 2.5, GetParam().mono);
  // The process id keeps test processes running side by side from writing the same file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("skdemo-cast-" + std::to_string(::getpid()) + ".cast");
  { std::ofstream(path, std::ios::binary) << cast.text; }
  // Unless a child exits, this value stays, and it does not count as a normal exit in the check
  // below.
  int status = -1;
  const std::string shown = asciinema_cat(path.string(), status);
  // Removed before the assertion, which would leave the test early and the file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "asciinema cat failed (is asciinema installed? scripts/install-deps test):\n"
      << shown;

  test::VtermScreen term;
  term.feed(shown);
  // A single scroll would shift every row, so it is checked apart from the cells.
  EXPECT_EQ(term.scrolled(), 0);
  const test::ScreenView dump(cast.run.final_screen);
  // The text dump is turned back into console cells, each glyph to its CP437 byte, so that the
  // expected look comes from the same cell type as the program's own console.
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
      // Every wrong cell is counted, but only the first five are described, to keep a failure
      // readable.
      if (!test::looks_alike(should, is, mode) && ++wrong <= 5)
        ADD_FAILURE() << "row " << r << " col " << c << ": dump says " << test::describe(should)
                      << ", the replay shows " << test::describe(is);
    }
  EXPECT_EQ(wrong, 0);
  const Cursor cursor = term.cursor();
  const bool visible = dump.cursor_line().ends_with("normal");
  EXPECT_EQ(cursor.shape == CursorShape::Normal, visible);
  // The position matters only for a visible cursor; for a hidden one the shape check above is
  // enough.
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

TEST(CastFile, IsAsciicastTwoWithOneFrameAPaceApart) {
  // Five waits (notice, welcome, menu help, menu twice), then the end: the keys ran out.
  const Cast cast = record("Enter Enter Enter Down", 1.5);
  ASSERT_EQ(cast.run.exit_code, 3);
  const auto lines = lines_of(cast.text);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], R"({"version": 2, "width": 80, "height": 25})");
  // The last wait and the end show the same screen, so the end adds no frame.
  ASSERT_EQ(lines.size(), 1u + 5u);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i].substr(0, 40));
    double t = -1;
    char kind[4] = {};
    // The result 2 means that both the time and the one-letter event kind were read.
    ASSERT_EQ(std::sscanf(lines[i].c_str(), "[%lf, \"%1[a-z]\", \"", &t, kind), 2);
    EXPECT_STREQ(kind, "o");
    // The first frame is at 0, so the five stand at 0, 1.5, 3, 4.5 and 6 seconds.
    EXPECT_DOUBLE_EQ(t, 1.5 * static_cast<double>(i - 1));
    EXPECT_TRUE(lines[i].ends_with("\"]"));
    EXPECT_EQ(lines[i].find('\x1b'), std::string::npos) << "control bytes are escaped in JSON";
  }
}

TEST(CastFile, JsonStringsEscapeQuotesBackslashesAndControlBytes) {
  EXPECT_EQ(json_string("a\"b\\c"), R"("a\"b\\c")");
  // Control bytes, 0x7f included, become four-digit escapes, while the next check shows UTF-8 text
  // passing unchanged.
  EXPECT_EQ(json_string("\x1b[0m\r\n\x7f"), R"("\u001b[0m\u000d\u000a\u007f")");
  EXPECT_EQ(json_string("╔═"), "\"╔═\"");
}

TEST(CastFile, TheCommandLineWritesTheRecording) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("skdemo-cli-" + std::to_string(::getpid()) + ".cast");
  const std::string command = std::string(SKDEMO_BINARY) +
                              " --keys 'Enter Esc' --pace 0.5 --cast " + path.string() +
                              " </dev/null >/dev/null 2>&1";
  // Zero means that the shell ran and the program ended normally, which Esc on the welcome screen
  // brings about.
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(path);
  const auto lines = lines_of(text.str());
  ASSERT_EQ(lines.size(), 4u);  // header, notice, welcome screen, the end
  // Three frames at a pace of 0.5 put the last at 2 x 0.5 = 1 second; here the end changes the
  // screen, so it gets a frame of its own.
  EXPECT_EQ(lines[3].rfind("[1.000000, \"o\", ", 0), 0u) << lines[3];
}

}  // namespace
}  // namespace sk
