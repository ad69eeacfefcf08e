// The demo in a tmux pane through what a user does to its terminal: Ctrl-Z to the shell and fg
// back (the screen repainted in full and keys still arriving), and a pane made smaller than
// 80 x 25 (the message that says so, with keys typed meanwhile not acted on) and then big
// enough again (the demo where it was).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/demo_in_tmux.h"

namespace sk {
namespace {

using test::DemoInTmux;
using test::KeyStyle;
using test::TempDir;
using test::TerminalKind;
using test::TmuxServer;

const TerminalKind kXterm{"xterm", "xterm-256color", "truecolor", KeyStyle::StandIns};

TEST(TerminalSuspend, CtrlZThenFgRepaintsAndKeysStillArrive) {
  TempDir dir("suspend");
  DemoInTmux demo(kXterm.keys);
  const std::string shell = "PS1='shell> ' exec bash --norc --noprofile -i";
  const std::string started = demo.start(dir, test::pane_command(dir, kXterm, shell));
  ASSERT_TRUE(started.empty()) << started;
  const TmuxServer& tmux = demo.tmux();
  ASSERT_TRUE(tmux.wait_for_text("shell> ", DemoInTmux::kTimeout)) << tmux.capture_text();
  std::string command;
  for (const std::string& a : test::demo_argv(SKDEMO_BINARY)) command += test::shell_quote(a) + ' ';
  tmux.type_text(command);
  tmux.send({"Enter"});
  std::string diff = demo.wait_for_screen();
  ASSERT_TRUE(diff.empty()) << diff;
  diff = demo.type("Enter");
  ASSERT_TRUE(diff.empty()) << diff;

  tmux.send({"C-z"});
  ASSERT_TRUE(TmuxServer::poll_until(
      [&] {
        const std::string text = tmux.capture_text();
        return text.find("Stopped") != std::string::npos &&
               text.rfind("shell> ") > text.find("Stopped");
      },
      DemoInTmux::kTimeout))
      << tmux.capture_text();
  // The shell has its terminal back while the demo is stopped.
  const test::PaneState stopped = tmux.state();
  EXPECT_FALSE(stopped.alternate_screen);
  EXPECT_TRUE(stopped.cursor_shown);

  tmux.type_text("fg");
  tmux.send({"Enter"});
  diff = demo.wait_for_screen();
  EXPECT_TRUE(diff.empty()) << "after fg: " << diff;
  for (const char* key : {"Enter", "Enter", "Down"}) {
    diff = demo.type(key);
    ASSERT_TRUE(diff.empty()) << "after fg: " << diff;
  }
}

TEST(TerminalResize, TooSmallShowsTheMessageAndBigEnoughTheDemoAgain) {
  TempDir dir("resize");
  DemoInTmux demo(kXterm.keys);
  const std::string started = demo.start(
      dir,
      test::pane_command(dir, kXterm, test::recorded_run(dir, test::demo_argv(SKDEMO_BINARY))));
  ASSERT_TRUE(started.empty()) << started;
  std::string diff = demo.type_all("Enter Enter Enter Down");
  ASSERT_TRUE(diff.empty()) << diff;

  const TmuxServer& tmux = demo.tmux();
  struct Size {
    int cols, rows;
  };
  for (Size small : {Size{70, 25}, Size{80, 20}, Size{40, 12}}) {
    const std::string size = std::to_string(small.cols) + " x " + std::to_string(small.rows);
    SCOPED_TRACE(size);
    ASSERT_TRUE(tmux.resize(small.cols, small.rows));
    EXPECT_TRUE(tmux.wait_for_text("this one is " + size, DemoInTmux::kTimeout))
        << tmux.capture_text();
    EXPECT_EQ(tmux.capture_text().find("DEMO MAIN MENU"), std::string::npos) << tmux.capture_text();
    EXPECT_NE(tmux.capture_text().find("press Esc to quit."), std::string::npos);
    // Keys typed while the notice is up are not acted on: unseen, these would move the
    // highlight and choose an item.
    tmux.send_keys({"Down", "Down", "Enter"});
    ASSERT_TRUE(tmux.resize(80, 25));
    diff = demo.wait_for_screen();
    EXPECT_TRUE(diff.empty()) << "grown again: " << diff;
  }
  // Keys typed afterwards still go where they went.
  diff = demo.type_all("Down Enter");
  EXPECT_TRUE(diff.empty()) << diff;
}

}  // namespace
}  // namespace sk
