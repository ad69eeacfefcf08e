// The demo's whole course (tests/course.keys) on a real terminal: the skdemo binary in an
// 80 x 25 tmux pane, typed at with send-keys, and every screen it waits on compared, glyph,
// colour and cursor, with the headless run of the same keys. Once in 24-bit colour, once as the
// Linux console (16 colours, bright through bold), and once with tmux set up as docs/keys.md tells
// users, so that the real Ctrl-Enter and Ctrl-Esc arrive instead of their stand-in chords; and
// up to the main menu with tmux's variable lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/demo_in_tmux.h"

namespace sk {
namespace {

const std::string kKeysMd = std::string(SKDEMO_SOURCE_DIR) + "/docs/keys.md";

using test::DemoInTmux;
using test::KeyStyle;
using test::TempDir;
using test::TerminalKind;

// One leg of the course: keys typed from where the last leg left off, and the screen that
// then waits (for the failure message; the headless run says what it must look like).
struct Leg {
  std::string keys;
  std::string waits_on;
};

// The legs of tests/course.keys, one a line: keys, then "#" and the screen that waits.
std::vector<Leg> course() {
  std::ifstream in(std::string(SKDEMO_SOURCE_DIR) + "/tests/course.keys");
  std::vector<Leg> legs;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t hash = line.find('#');
    const std::string keys = line.substr(0, hash);
    if (keys.find_first_not_of(' ') == std::string::npos) continue;
    const std::string label =
        hash == std::string::npos ? keys : line.substr(line.find_first_not_of("# ", hash));
    legs.push_back({keys, label});
  }
  return legs;
}

class TerminalCourse : public ::testing::TestWithParam<TerminalKind> {};

TEST_P(TerminalCourse, EveryWaitingScreenLooksAsInTheHeadlessRun) {
  const TerminalKind& kind = GetParam();
  TempDir dir("course");
  DemoInTmux demo(kind.keys);
  const std::vector<std::string> settings = kind.keys == KeyStyle::ExtendedKeys
                                                ? test::extended_keys_settings(kKeysMd)
                                                : std::vector<std::string>{};
  if (kind.keys == KeyStyle::ExtendedKeys) {
    ASSERT_FALSE(settings.empty()) << kKeysMd << " no longer tells users how to set tmux up";
  }
  const std::string started = demo.start(
      dir, test::pane_command(dir, kind, test::recorded_run(dir, test::demo_argv(SKDEMO_BINARY))),
      settings);
  ASSERT_TRUE(started.empty()) << started;
  std::string diff = demo.wait_for_screen();
  ASSERT_TRUE(diff.empty()) << "the notice over the welcome screen: " << diff;
  const std::vector<Leg> legs = course();
  ASSERT_FALSE(legs.empty()) << "tests/course.keys is missing";
  for (const Leg& leg : legs) {
    diff = demo.type_all(leg.keys);
    ASSERT_TRUE(diff.empty()) << leg.waits_on << ": " << diff;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalCourse,
    ::testing::Values(TerminalKind{"truecolour", "xterm-256color", "truecolor", KeyStyle::StandIns},
                      TerminalKind{"linux", "linux", "", KeyStyle::StandIns},
                      TerminalKind{"extended_keys", "xterm-256color", "", KeyStyle::ExtendedKeys}),
    [](const ::testing::TestParamInfo<TerminalKind>& p) { return p.param.name; });

// tmux with its variable lost (after sudo, or ssh from inside it) and TERM naming a terminal
// whose entry has REP: the program must still learn it runs in tmux, which repeats only ASCII
// glyphs, or frames drawn with repeated line glyphs vanish.
TEST(TmuxUnnamed, TheMenusFramesShow) {
  TempDir dir("course-unnamed");
  DemoInTmux demo(KeyStyle::StandIns);
  const TerminalKind kind{"unnamed", "xterm-256color", "truecolor", KeyStyle::StandIns, false};
  const std::string started = demo.start(
      dir, test::pane_command(dir, kind, test::recorded_run(dir, test::demo_argv(SKDEMO_BINARY))));
  ASSERT_TRUE(started.empty()) << started;
  std::string diff = demo.wait_for_screen();
  ASSERT_TRUE(diff.empty()) << "the notice over the welcome screen: " << diff;
  diff = demo.type_all("Enter Enter Enter");
  ASSERT_TRUE(diff.empty()) << "the main menu: " << diff;
}

// Without tmux the terminal tests cannot run; that must show as a failure, never as a pass or
// a skip nobody reads. This runs one of them again with a PATH that has no tmux in it.
TEST(TmuxMissing, TheTerminalTestsFailRatherThanSkip) {
  char self[PATH_MAX] = {};
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  TempDir empty("no-tmux");
  const test::ChildResult r =
      test::run_child({"/usr/bin/env", "PATH=" + empty.path().string(), self,
                       "--gtest_filter=Terminals/"
                       "TerminalCourse.EveryWaitingScreenLooksAsInTheHeadlessRun/truecolour"},
                      true);
  ASSERT_TRUE(r.started) << r.output;
  EXPECT_NE(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("tmux is not on PATH"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("SKIPPED"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace sk
