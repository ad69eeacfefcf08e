// The demo's whole course on a real terminal: the skdemo binary in an 80 x 25 tmux pane, typed
// at with send-keys, and every screen it waits on compared, glyph, colour and cursor, with the
// headless run of the same keys. Once in 24-bit colour, once as the Linux console (16 colours,
// bright through bold), and once with tmux set up as docs/keys.md tells users, so that the
// real Ctrl-Enter and Ctrl-Esc arrive instead of their stand-in chords.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "demo/areas.h"
#include "tests/support/demo_in_tmux.h"

namespace sk {
namespace {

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

bool built(Proc p) { return demo_procedures().find(p) != nullptr; }

// Every area of the demo, from start to "Exit Demo". An area being built joins the course
// once its first procedure exists: adding an area is adding its legs here.
std::vector<Leg> course() {
  std::vector<Leg> legs = {
      {"Enter", "the welcome screen"},
      {"Ctrl-Enter", "the menu help over the main menu"},
      {"Esc", "the welcome screen again"},
      {"Enter", "the menu help again"},
      {"Enter", "the main menu, item 1"},
      {"Down Down Up Tab Shift-Tab End Home Right Left", "the main menu as the highlight moves"},
      {"d", "the main menu, item 3 found by its letter"},
  };
  auto add = [&](std::vector<Leg> more) { legs.insert(legs.end(), more.begin(), more.end()); };
  if (built(Proc::BLDEMO)) {
    add({{"Home Enter", "SHOWMEN over BLDEMO"},
         {"Enter", "BLDEMO"},
         {"F10", "W1HELP"},
         {"Esc", "BLDEMO after its help"},
         {"Enter", "SHOWAUTH over SHOWL over WIN1"},
         {"Enter", "SHOWL over WIN1"},
         {"Enter", "WIN1"},
         {"Enter", "SHOWDATA over WIN2"},
         {"Enter", "WIN2"},
         {"Ctrl-Enter", "SHOWP2 over WIN3"},
         {"Enter", "WIN3"}});
    if (built(Proc::PRNTME)) {
      add({{"Enter", "PRNTME"},
           {"Esc", "WIN3, come back to"},
           {"Enter", "PRNTME again"},
           {"Enter", "the main menu after the book-list area"}});
    } else {
      add({{"Esc", "the main menu after the book-list area"}});
    }
  }
  add({{"Home Down Enter", "BWLDEMO"},
       {"Enter", "the main menu, item 2"},
       {"Home Down Down Enter", "SHOWT over DD"},
       {"Enter", "DD"},
       {"Ctrl-Esc", "the main menu, item 3"},
       {"Home Down Down Down Enter", "ADDONE over IDDEMO"},
       {"Enter", "IDDEMO"},
       {"Enter", "SECPAGE"},
       {"Ctrl-Enter", "ABC over SHOWLE"},
       {"Enter", "SHOWLE"},
       {"F10", "HELPONE"},
       {"Esc", "SHOWLE after its help"},
       {"Enter", "the main menu, item 4"},
       {"Home Down Down Down Down Enter", "EXITDEMO"},
       {"Esc", "the main menu, item 5"},
       {"End Enter", "the end of the program, exit code 0"}});
  return legs;
}

class TerminalCourse : public ::testing::TestWithParam<TerminalKind> {};

TEST_P(TerminalCourse, EveryWaitingScreenLooksAsInTheHeadlessRun) {
  const TerminalKind& kind = GetParam();
  TempDir dir("course");
  DemoInTmux demo(kind.keys);
  const std::vector<std::string> settings =
      kind.keys == KeyStyle::ExtendedKeys ? test::extended_keys_settings() : std::vector<std::string>{};
  const std::string started = demo.start(dir, test::pane_command(dir, kind, test::recorded_run(dir, test::demo_argv(SKDEMO_BINARY))), settings);
  ASSERT_TRUE(started.empty()) << started;
  std::string diff = demo.wait_for_screen();
  ASSERT_TRUE(diff.empty()) << "the notice over the welcome screen: " << diff;
  for (const Leg& leg : course()) {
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

// Without tmux the terminal tests cannot run; that must show as a failure, never as a pass or
// a skip nobody reads. This runs one of them again with a PATH that has no tmux in it.
TEST(TmuxMissing, TheTerminalTestsFailRatherThanSkip) {
  char self[PATH_MAX] = {};
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  TempDir empty("no-tmux");
  const test::ChildResult r = test::run_child(
      {"/usr/bin/env", "PATH=" + empty.path().string(), self,
       "--gtest_filter=Terminals/TerminalCourse.EveryWaitingScreenLooksAsInTheHeadlessRun/truecolour"},
      true);
  ASSERT_TRUE(r.started) << r.output;
  EXPECT_NE(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("tmux is not on PATH"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("SKIPPED"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace sk
