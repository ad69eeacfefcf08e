// Ctrl-Break and display blanking as a user meets them in a whole run.
#include <gtest/gtest.h>

#include "tests/support/headless.h"

namespace sk {
namespace {

TEST(StopBox, ShownOverTheScreenAndTheScreenRestoredAfterEnter) {
  const test::HeadlessRun run = test::run_headless("Ctrl-Break Enter");
  ASSERT_EQ(run.screens.size(), 3u);
  const test::ScreenView box = run.at_wait(2);
  EXPECT_NE(box.row(11).find("Program Stop  skdemo"), std::string::npos) << box.row(11);
  EXPECT_EQ(box.text(13, 36, 10), "Ctrl-Break");
  EXPECT_EQ(box.text(15, 19, 44), "Press Esc to quit program, Enter to continue");
  EXPECT_EQ(run.screens[0], run.screens[2]);  // the notice again, exactly
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_EQ(run.count("break"), 1);
}

TEST(StopBox, EscQuitsWithExitZeroAndOtherKeysBeep) {
  const test::HeadlessRun run = test::run_headless("Enter Ctrl-Break x Esc");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.count("beep 150 2"), 1);
}

TEST(StopBox, SecondCtrlBreakEndsAtOnce) {
  EXPECT_EQ(test::run_headless("Ctrl-Break Ctrl-Break").exit_code, 0);
}

TEST(StopBox, EnterKeepsTheLastKey) {
  // Enter on the notice, then a break on the welcome screen: Enter in the box continues and
  // the welcome screen's pause field is still waiting; Esc there ends the demo.
  const test::HeadlessRun run = test::run_headless("Enter Ctrl-Break Enter Esc");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.screens[1], run.screens[3]);
}

TEST(Blanking, IdleTimeSwitchesTheDisplayOffAndTheWakingKeyOnlyWakesIt) {
  test::HeadlessOptions options;
  options.input.blank_ticks = 100;
  const test::HeadlessRun asleep = test::run_headless("Idle:99", options);
  EXPECT_TRUE(asleep.last().display_on());
  const test::HeadlessRun blank = test::run_headless("Idle:100", options);
  EXPECT_FALSE(blank.last().display_on());
  // The Esc that wakes the display is discarded: the notice still waits, then Enter goes on.
  const test::HeadlessRun woken = test::run_headless("Idle:100 Esc", options);
  EXPECT_EQ(woken.exit_code, 3);
  EXPECT_TRUE(woken.last().display_on());
  EXPECT_EQ(woken.final_screen, woken.screens.front());
}

TEST(Blanking, ZeroNeverBlanks) {
  test::HeadlessOptions options;
  options.input.blank_ticks = 0;
  EXPECT_TRUE(test::run_headless("Idle:1000000", options).last().display_on());
}

}  // namespace
}  // namespace sk
