// The guided tour: its course (demo/tour/tour.keys) walks every screen of the demo and comes back
// to the main menu ready for the next round; the tour keyboard types at the pace, loops, and hands
// over to the user's first key without acting on it.
#include "demo/tour/tour.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <set>
#include <string>

#include "app/runtime_options.h"
#include "core/pc_keyboard.h"
#include "demo/areas.h"
#include "frame/runtime.h"
#include "recording/screen_dump.h"
#include "recording/text_trace.h"
#include "scripted/headless_clock.h"
#include "scripted/script_keyboard.h"
#include "scripted/tour_course.h"
#include "scripted/tour_keyboard.h"
#include "tests/support/demo_screens.h"
#include "tests/support/headless.h"
#include "tests/support/test_platform.h"

namespace sk {
namespace {

// One wait for a key, as the program went through it.
struct Wait {
  std::uint32_t tick;
  std::string procedure;  // the procedure that waits
  std::string dump;
};

// Notes every wait: when, which procedure, and the screen.
class WaitLog final : public Presenter {
 public:
  explicit WaitLog(Clock& clock) : clock_(clock) {}
  void attach(const Runtime& runtime) { runtime_ = &runtime; }
  void waiting_for_key(const Console& console) override {
    waits.push_back(
        {clock_.ticks(), std::string(procedure_name(runtime_->running())), screen_dump(console)});
  }
  std::vector<Wait> waits;

 private:
  Clock& clock_;
  const Runtime* runtime_ = nullptr;
};

// Records the printer's bytes.
class BytePrinter final : public Printer {
 public:
  PrinterWrite write(std::span<const std::uint8_t> bytes) override {
    count += bytes.size();
    return {bytes.size(), -1};
  }
  void set_raw(bool) override {}
  std::size_t count = 0;
};

struct CourseRun {
  int exit_code = 0;
  std::vector<Wait> waits;
  std::vector<std::string> trace;
  std::size_t printed = 0;
};

// Runs the program over a keyboard made by `make_keyboard`, which ends the run by throwing;
// `before_end` looks at the keyboard while it still exists.
template <typename MakeKeyboard>
CourseRun run_course(MakeKeyboard make_keyboard, const std::function<void()>& before_end = {}) {
  Console console;
  HeadlessClock clock(Date{1992, 1, 5});
  BreakFlag break_flag;
  auto keyboard = make_keyboard(clock, break_flag);
  SilentSpeaker speaker;
  TextTrace trace;
  WaitLog log(clock);
  BytePrinter printer;
  Platform platform{console, *keyboard, clock, speaker, break_flag, log, trace, printer};
  static const ProcedureSet procedures = demo_procedures();
  RuntimeOptions options;
  options.version_text = version_text();
  Runtime runtime(platform, options, procedures);
  log.attach(runtime);
  CourseRun run;
  try {
    run.exit_code = runtime.run();
  } catch (const std::runtime_error&) {
    run.exit_code = -1;  // the keys ran out
  }
  run.waits = log.waits;
  run.trace = trace.lines();
  run.printed = printer.count;
  if (before_end) before_end();
  return run;
}

int count_lines(const std::vector<std::string>& trace, std::string_view prefix) {
  int n = 0;
  for (const auto& line : trace) n += line.rfind(prefix, 0) == 0;
  return n;
}

// Every procedure that shows a screen and waits on it; the report procedures print and return.
const std::vector<Proc>& screen_procedures() {
  static const std::vector<Proc> procs = [] {
    std::vector<Proc> v;
    for (int n = 1; n <= kProcedureCount; ++n) {
      const auto p = static_cast<Proc>(n);
      if (p != Proc::SKDEMO && p != Proc::G_OPENFILES && p != Proc::PRNTQ1 && p != Proc::PRNTQ2 &&
          p != Proc::PRNTEL)
        v.push_back(p);
    }
    return v;
  }();
  return procs;
}

bool whole_demo_built() {
  const ProcedureSet set = demo_procedures();
  for (Proc p : screen_procedures())
    if (!set.find(p)) return false;
  return true;
}

TEST(TourCourse, ReadsAndLeavesThePrintKeysOutWithoutAPrinter) {
  const TourSteps with = tour_steps(tour_text(), true), without = tour_steps(tour_text(), false);
  ASSERT_FALSE(with.opening.empty());
  ASSERT_FALSE(with.round.empty());
  const auto f_keys = [](const std::vector<ScriptStep>& steps) {
    int n = 0;
    for (const auto& s : steps)
      for (PcKey k : {PcKey::kF1, PcKey::kF2, PcKey::kF3}) n += s.stroke == *pc_keystroke(k);
    return n;
  };
  EXPECT_EQ(f_keys(with.round), 3);
  EXPECT_EQ(f_keys(without.round), 0);
  EXPECT_EQ(without.round.size(), with.round.size() - 3);
  EXPECT_EQ(without.opening, with.opening);
  for (const auto& s : with.opening) EXPECT_EQ(s.kind, ScriptStep::Kind::kKey);
  for (const auto& s : with.round) EXPECT_EQ(s.kind, ScriptStep::Kind::kKey);
}

TEST(TourCourse, TheBuiltInCourseIsTheKeyScriptAsReadNow) {
  for (const bool printing : {false, true}) {
    const TourSteps read = tour_steps(tour_text(), printing), built = built_in_tour(printing);
    EXPECT_EQ(built.opening, read.opening) << printing;
    EXPECT_EQ(built.round, read.round) << printing;
  }
}

// The course as a key script, played headless: opening and one round.
TEST(TourCourse, WalksEveryScreenAndEndsOnTheMainMenuReadyForTheNextRound) {
  if (!whole_demo_built()) GTEST_SKIP() << "not every area of the demo is built yet";
  for (const bool printing : {false, true}) {
    SCOPED_TRACE(printing ? "with a printer" : "without a printer");
    const TourSteps tour = tour_steps(tour_text(), printing);
    std::vector<ScriptStep> steps = tour.opening;
    steps.insert(steps.end(), tour.round.begin(), tour.round.end());
    const CourseRun run = run_course([&](HeadlessClock& clock, BreakFlag& flag) {
      return std::make_unique<ScriptKeyboard>(steps, clock, flag);
    });
    EXPECT_EQ(run.exit_code, -1) << "the program ended during the tour";
    ASSERT_EQ(run.waits.size(), steps.size() + 1);

    std::set<std::string> seen;
    for (const auto& w : run.waits) seen.insert(w.procedure);
    for (Proc p : screen_procedures())
      EXPECT_TRUE(seen.count(std::string(procedure_name(p)))) << procedure_name(p);

    // Every tour key does what it is there for: none is refused with a beep.
    EXPECT_EQ(count_lines(run.trace, "beep"), 0);
    EXPECT_EQ(run.printed > 0, printing);

    // The round starts and ends on the same main menu, so it can be played again.
    const Wait& round_start = run.waits[tour.opening.size()];
    const Wait& round_end = run.waits.back();
    EXPECT_EQ(round_start.procedure, "WELCOME");
    EXPECT_EQ(round_end.procedure, "WELCOME");
    EXPECT_EQ(round_end.dump, round_start.dump);
    const test::ScreenView menu(round_end.dump);
    EXPECT_EQ(test::waiting_on(menu), "main menu");
    EXPECT_EQ(test::highlighted_item(menu), 1) << "the highlight stands on \"Book List Demo\"";
  }
}

// The user's side of a tour: keys and Ctrl-Breaks at given clock ticks. The clock moves one
// tick each time the program waits on the keyboard; the run ends at the deadline.
class TimedUser final : public Keyboard {
 public:
  struct Event {
    std::uint32_t tick;
    std::optional<PcKey> key;  // none: Ctrl-Break
  };
  struct Deadline : std::runtime_error {
    Deadline() : std::runtime_error("the test's time is up") {}
  };
  TimedUser(HeadlessClock& clock, BreakFlag& flag, std::deque<Event> events, std::uint32_t deadline)
      : clock_(clock), flag_(flag), events_(std::move(events)), deadline_(deadline) {}

  bool poll() override {
    while (!events_.empty() && events_.front().tick <= clock_.ticks()) {
      if (events_.front().key) return true;
      flag_.raise();
      events_.pop_front();
    }
    return false;
  }
  KeyStroke read() override {
    const KeyStroke k = *pc_keystroke(*events_.front().key);
    events_.pop_front();
    return k;
  }
  bool more_waiting() override { return false; }
  void wait() override {
    if (clock_.ticks() >= deadline_) throw Deadline();
    clock_.advance(1);
  }

 private:
  HeadlessClock& clock_;
  BreakFlag& flag_;
  std::deque<Event> events_;
  std::uint32_t deadline_;
};

ScriptStep key_step(PcKey k) { return {ScriptStep::Kind::kKey, *pc_keystroke(k), 0}; }

// A small course over the front of the demo: the notice once, then welcome screen and menu
// help, back and forth.
TourSteps front_loop() {
  return {{key_step(PcKey::kEnter)}, {key_step(PcKey::kEnter), key_step(PcKey::kEsc)}};
}

constexpr int kPace = 10;

struct TourRun {
  CourseRun run;
  std::size_t tour_keys = 0;
  bool touring_at_end = false;
};

TourRun tour_with_user(TourSteps steps, std::deque<TimedUser::Event> user, std::uint32_t deadline) {
  TourRun t;
  TourKeyboard* tour = nullptr;
  std::unique_ptr<TimedUser> user_keyboard;
  t.run = run_course(
      [&](HeadlessClock& clock, BreakFlag& flag) {
        user_keyboard = std::make_unique<TimedUser>(clock, flag, std::move(user), deadline);
        auto k =
            std::make_unique<TourKeyboard>(*user_keyboard, clock, flag, std::move(steps), kPace);
        tour = k.get();
        return k;
      },
      [&] {
        t.tour_keys = tour->keys_typed();
        t.touring_at_end = tour->touring();
      });
  return t;
}

TEST(TourKeyboard, TypesAtThePaceAndPlaysTheRoundAgainAndAgain) {
  const TourRun t = tour_with_user(front_loop(), {}, 20 * kPace + 5);
  const auto& waits = t.run.waits;
  ASSERT_GE(waits.size(), 20u);
  EXPECT_TRUE(t.touring_at_end);
  const char* expected[] = {"COPYR", "MAIN", "SHOW_MENU", "MAIN", "SHOW_MENU", "MAIN"};
  for (std::size_t i = 0; i < waits.size(); ++i) {
    SCOPED_TRACE("wait " + std::to_string(i + 1));
    EXPECT_EQ(waits[i].procedure, expected[i < 2 ? i : 2 + (i - 2) % 2]);
    EXPECT_EQ(waits[i].tick, i * kPace) << "each screen is held for the pace";
  }
  EXPECT_EQ(count_lines(t.run.trace, "beep"), 0);
}

TEST(TourKeyboard, TheUsersFirstKeyTakesOverWithoutBeingActedOn) {
  // At tick 25 the tour waits on the menu help (shown at 20); the user's 'x' would beep there.
  // Enter afterwards is the user's own, and leads to the main menu; the tour types no more.
  const TourRun t = tour_with_user(front_loop(), {{25, PcKey::kX}, {200, PcKey::kEnter}}, 400);
  EXPECT_FALSE(t.touring_at_end);
  EXPECT_EQ(t.tour_keys, 2u);
  const auto& waits = t.run.waits;
  ASSERT_EQ(waits.size(), 4u);
  EXPECT_EQ(waits[2].procedure, "SHOW_MENU");
  EXPECT_EQ(waits[3].procedure, "WELCOME");
  EXPECT_EQ(waits[3].tick, 200u);
  EXPECT_EQ(count_lines(t.run.trace, "beep"), 0) << "the key that took over was acted on";
  EXPECT_EQ(count_lines(t.run.trace, "key"), 3);  // two tour keys and the user's Enter
}

TEST(TourKeyboard, CtrlBreakEndsTheTourAndLeavesTheStopBoxToTheUser) {
  const TourRun t = tour_with_user(front_loop(), {{25, std::nullopt}, {300, PcKey::kEnter}}, 400);
  EXPECT_FALSE(t.touring_at_end);
  const auto& waits = t.run.waits;
  ASSERT_GE(waits.size(), 4u);
  const test::ScreenView box(waits[3].dump);
  EXPECT_NE(box.row(15).find("Press Esc to quit program"), std::string::npos) << box.row(15);
  EXPECT_EQ(count_lines(t.run.trace, "break"), 1);
  // The stop box waits for the user, who goes on with Enter at 300: the menu help again.
  ASSERT_EQ(waits.size(), 5u);
  EXPECT_EQ(waits[4].tick, 300u);
  EXPECT_EQ(waits[4].procedure, "SHOW_MENU");
}

TEST(TourKeyboard, IdleStepsHoldLongerAndAShortCourseJustEnds) {
  TourSteps steps{
      {key_step(PcKey::kEnter), {ScriptStep::Kind::kIdle, {}, 7}, key_step(PcKey::kEnter)}, {}};
  const TourRun t = tour_with_user(std::move(steps), {{100, PcKey::kEsc}}, 200);
  const auto& waits = t.run.waits;
  ASSERT_EQ(waits.size(), 4u);
  EXPECT_EQ(waits[1].tick, static_cast<std::uint32_t>(kPace));
  EXPECT_EQ(waits[2].tick, static_cast<std::uint32_t>(2 * kPace + 7));
  // With the course over, the keyboard is the user's, and their first key is acted on: Esc on
  // the menu help goes back to the welcome screen.
  EXPECT_FALSE(t.touring_at_end);
  EXPECT_EQ(waits[3].procedure, "MAIN");
  EXPECT_EQ(waits[3].tick, 100u);
  EXPECT_EQ(count_lines(t.run.trace, "key"), 3);
}

}  // namespace
}  // namespace sk
