/*
 * Runs small programs, made of procedures written as lambdas, through Runtime on a test platform,
 * and checks the exit code and what they leave on the screen, in the trace and in the error
 * report. A test first registers its procedures and queues its keys, since the run returns only
 * when the program has ended. The procedures hand their findings back through captured locals,
 * which are read after the run.
 */
#include "frame/runtime.h"

#include <gtest/gtest.h>

#include "demo/areas.h"
#include "devices/job_printer.h"
#include "frame/standard_screen.h"
#include "input/key_codes.h"
#include "screen/definition_builder.h"
#include "screen/run_time_error.h"
#include "tests/support/test_platform.h"

namespace sk {
namespace {

Definition small_window(Proc p, int row, std::uint8_t colour) {
  DefinitionBuilder b(global_ref(p));
  // The window's corner is at the given row and column 10, so cell (4, 10) belongs to a window
  // made with row 4.
  b.screen({5, 20, row, 10, colour, hflag::kStandard, 0xFF});
  b.placeholder(1, 1);
  b.pause(3, 2, 0, "Press Enter");
  b.placeholder(3, 15);
  return b.finish();
}

// GoogleTest builds a new fixture for each test, so neither procedures nor queued keys carry over
// to the next one.
class RuntimeTest : public ::testing::Test {
 protected:
  test::TestPlatform tp;
  ProcedureSet set;
  RuntimeTest() { add_main_module(set); }
  // The Runtime is gone when this returns. A test that reads the error report afterwards has to
  // build its own.
  int run() {
    Runtime rt(tp.platform, {}, set);
    return rt.run();
  }
};

TEST_F(RuntimeTest, WithoutMainTheProgramBlanksAndEnds) {
  tp.console.clear(1, 1, kRows, kCols, 0x1F);  // whatever was on the screen before
  EXPECT_EQ(run(), 0);
  // ASSERT stops at the first wrong cell instead of reporting one failure for each cell of the
  // screen.
  for (const Cell& c : tp.console.cells()) ASSERT_EQ(c, (Cell{' ', 0x07}));
  EXPECT_EQ(tp.console.cursor().row, 25);
  EXPECT_EQ(tp.console.cursor().col, 1);
}

TEST_F(RuntimeTest, ForcedColourIsOffAgainBeforeMain) {
  // Starts as true, so the test also fails if MAIN is not run at all.
  bool forced = true;
  set.add(Proc::MAIN, {[&](Runtime& rt) { forced = rt.screen_stack().forced().on; }, {}});
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(forced);
}

TEST_F(RuntimeTest, ReturnClosesOnlyTheReturningProceduresScreens) {
  std::size_t depth_in_callee = 0, depth_after = 0;
  set.add(Proc::MAIN, {[&](Runtime& rt) {
                         rt.open();
                         rt.call(Proc::WELCOME);
                         // Read while MAIN is still active: WELCOME's screen has gone and MAIN's
                         // own is left, so the depth falls from 2 to 1.
                         depth_after = rt.screen_stack().depth();
                       },
                       small_window(Proc::MAIN, 2, 0x1B)});
  set.add(Proc::WELCOME, {[&](Runtime& rt) {
                            rt.open();
                            depth_in_callee = rt.screen_stack().depth();
                          },
                          small_window(Proc::WELCOME, 4, 0x4E)});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(depth_in_callee, 2u);
  EXPECT_EQ(depth_after, 1u);
  EXPECT_EQ(tp.console.cell(4, 10), (Cell{' ', 0x07}));  // the blank screen of the start again
}

// The first call sees the initial 40 and stores 41, which the second call must find.
TEST_F(RuntimeTest, StaticDataKeepsItsValueBetweenActivations) {
  DefinitionBuilder b(global_ref(Proc::WELCOME));
  const PoolRef var = b.long_var(40);
  Definition def = b.finish();
  const Ref counter = b.offset_of(var);
  std::vector<std::int32_t> seen;
  set.add(Proc::WELCOME, {[&](Runtime& rt) {
                            seen.push_back(rt.local_long(counter));
                            rt.set_local_long(counter, rt.local_long(counter) + 1);
                          },
                          def});
  set.add(Proc::MAIN, {[](Runtime& rt) {
                         rt.call(Proc::WELCOME);
                         rt.call(Proc::WELCOME);
                       },
                       {}});
  run();
  EXPECT_EQ(seen, (std::vector<std::int32_t>{40, 41}));
}

TEST_F(RuntimeTest, EachRunStartsFromTheStoredDefinition) {
  std::vector<std::int32_t> seen;
  DefinitionBuilder b(global_ref(Proc::WELCOME));
  const PoolRef var = b.long_var(40);
  const Definition def = b.finish();
  const Ref counter = b.offset_of(var);
  set.add(Proc::MAIN, {[](Runtime& rt) {
                         rt.call(Proc::WELCOME);
                         rt.call(Proc::WELCOME);
                       },
                       {}});
  set.add(Proc::WELCOME, {[&](Runtime& rt) {
                            seen.push_back(rt.local_long(counter));
                            rt.set_local_long(counter, rt.local_long(counter) + 1);
                          },
                          def});
  // The first run uses a copy and the second the set itself. Each counts from 40 and leaves 42
  // behind, so a value written through to data shared by the two would make the second run begin
  // at 42.
  const ProcedureSet copy = set;
  Runtime(tp.platform, {}, copy).run();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(seen, (std::vector<std::int32_t>{40, 41, 40, 41}));
}

TEST_F(RuntimeTest, AcceptWithoutScreenIsRunTimeError58) {
  set.add(Proc::MAIN, {[](Runtime& rt) { rt.accept(); }, {}});
  // 3723.5 seconds are 1 hour, 2 minutes and 3.5 seconds. The half second keeps the clock within
  // 01:02:03 although the cast drops the fraction of a tick.
  tp.clock.advance(static_cast<int>(3723.5 * kTicksPerSecond));  // 01:02:03 past midnight
  Runtime rt(tp.platform, {}, set);
  EXPECT_EQ(rt.run(), 255);
  ASSERT_GE(rt.error_report().size(), 3u);
  // The system, its version, the date and the time.
  EXPECT_EQ(rt.error_report()[0], "skdemo  1992-01-05 01:02:03");
  EXPECT_EQ(rt.error_report()[2], "ERROR CODE:58 NO OPEN SCREEN");
}

TEST_F(RuntimeTest, TheReportsDumpLineShowsControlCharactersOfThePathEscaped) {
  // XDG_STATE_HOME is the user's to set: an escape sequence in it must not reach the terminal.
  set.add(Proc::MAIN, {[](Runtime& rt) { rt.accept(); }, {}});
  RuntimeOptions options;
  options.write_dump = [](const std::vector<std::string>&) {
    // The literal is split after \x9b because a hex escape takes all the hex digits that follow,
    // and the 2 would become part of it.
    return std::string(
        "/tmp/s\x1b]0;x\at\xc2\x9b"
        "2J/skdemo/error.txt");
  };
  Runtime rt(tp.platform, options, set);
  EXPECT_EQ(rt.run(), 255);
  EXPECT_EQ(rt.error_report().back(), "Dump: /tmp/s\\x1b]0;x\\x07t\\u009b2J/skdemo/error.txt");
}

TEST_F(RuntimeTest, CtrlBreakThenEnterContinuesWithTheSameLastKey) {
  std::uint16_t key_after = 0;
  set.add(Proc::MAIN, {[&](Runtime& rt) {
                         rt.open();
                         rt.accept();
                         rt.accept();  // waits: Enter
                         tp.break_flag.raise();
                         rt.test(true);  // the stop box: Enter continues
                         key_after = rt.last_key();
                       },
                       small_window(Proc::MAIN, 2, 0x1B)});
  // The first Enter ends the pause in the second accept, the second one answers the stop box.
  tp.keyboard.type(PcKey::kEnter);
  tp.keyboard.type(PcKey::kEnter);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(key_after, key::kEnter);
}

// The command sleeps for 3 seconds and the printer's limit is 20, so the time limit cannot end the
// wait before the stop box does.
TEST_F(RuntimeTest, CtrlBreakWhileThePrinterWaitsBringsUpTheStopBoxThere) {
  // A print command that takes the job and is slow to finish: the program waits for it.
  JobPrinter printer({"/bin/sh", "-c", "cat > /dev/null; exec sleep 3"}, std::chrono::seconds(20));
  // Only the printer differs from the fixture's platform, so the keys typed and the trace read
  // below are still those of tp.
  Platform platform{tp.console,    tp.keyboard,  tp.clock, tp.speaker,
                    tp.break_flag, tp.presenter, tp.trace, printer};
  set.add(Proc::MAIN, {[&](Runtime& rt) {
                         rt.open();
                         const std::uint8_t bytes[] = {'x'};
                         // One byte is enough to start a job, which gives end_of_job something to
                         // wait for.
                         rt.platform().printer.write(bytes);
                         tp.break_flag.raise();
                         rt.platform().printer.end_of_job();
                         ADD_FAILURE() << "the program went on after Esc in the stop box";
                       },
                       small_window(Proc::MAIN, 2, 0x1B)});
  tp.keyboard.type(PcKey::kEsc);
  Runtime rt(platform, {}, set);
  EXPECT_EQ(rt.run(), 0);
  EXPECT_EQ(tp.trace.lines(), (std::vector<std::string>{"break", "key 256"}));
}

// A key that the stop box does not take is traced and beeps, and the box stays up until Esc,
// traced as key 256, ends the program.
TEST_F(RuntimeTest, CtrlBreakThenEscQuitsWithExitZero) {
  set.add(Proc::MAIN, {[&](Runtime& rt) {
                         rt.open();
                         tp.break_flag.raise();
                         rt.test(true);
                         ADD_FAILURE() << "the program went on after Esc in the stop box";
                       },
                       small_window(Proc::MAIN, 2, 0x1B)});
  tp.keyboard.type(PcKey::kA);  // beeps
  tp.keyboard.type(PcKey::kEsc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(tp.trace.lines(),
            (std::vector<std::string>{"break", "key 97", "beep 150 2", "key 256"}));
}

TEST_F(RuntimeTest, ChainScreenUnwindsWithActionZero) {
  // MAIN (chain) -> WELCOME (leaf): Enter, Enter ends both with ACTION 0.
  std::int16_t action_seen = -1;
  set.add(Proc::MAIN, {[](Runtime& rt) {
                         standard_screen(rt, {true, {}, Proc::WELCOME, {}, kNoRef, kNoRef});
                       },
                       small_window(Proc::MAIN, 2, 0x1B)});
  set.add(Proc::WELCOME, {[&](Runtime& rt) {
                            standard_screen(rt, {});
                            action_seen = rt.action();
                          },
                          small_window(Proc::WELCOME, 10, 0x4E)});
  // One Enter for each screen. No third key is queued, so MAIN has to end once WELCOME returns.
  tp.keyboard.type(PcKey::kEnter);
  tp.keyboard.type(PcKey::kEnter);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(action_seen, 0);
}

}  // namespace
}  // namespace sk
