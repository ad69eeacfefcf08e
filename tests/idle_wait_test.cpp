// Waiting for a key with nothing to do: the key reader, the tour keyboard and the program's
// blinking each give the one moment they next have something to do, and no other, so that a
// program left idle on a terminal sleeps until then.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/pc_keyboard.h"
#include "core/platform.h"
#include "devices/memory_printer.h"
#include "input/key_reader.h"
#include "recording/text_trace.h"
#include "scripted/tour_keyboard.h"
#include "terminal/program_blink.h"

namespace sk {
namespace {

using std::chrono::milliseconds;
using Deadline = std::optional<milliseconds>;

// A clock whose time moves only when told, but which, like the real clock, says how far off a
// tick is: 10 ms a tick, to keep the figures plain.
class StepClock final : public Clock {
 public:
  std::uint32_t ticks() override { return now; }
  Date today() override { return {}; }
  TimeOfDay time_of_day() override { return {}; }
  void sleep_ticks(int n) override { now += static_cast<std::uint32_t>(n); }
  Deadline until_tick(std::uint32_t tick) override {
    return milliseconds(tick > now ? 10 * (tick - now) : 0);
  }
  std::uint32_t now = 100;
};

// A keyboard whose keys come at the given ticks; each wait records the deadline it was given
// and lets the clock reach it, or the next key's tick for none.
class WaitLog final : public Keyboard {
 public:
  WaitLog(StepClock& clock, std::vector<std::uint32_t> keys_at)
      : clock_(clock), keys_at_(std::move(keys_at)) {}
  bool poll() override { return !keys_at_.empty() && clock_.now >= keys_at_.front(); }
  KeyStroke read() override {
    keys_at_.erase(keys_at_.begin());
    return *pc_keystroke(PcKey::kEnter);
  }
  bool more_waiting() override { return false; }
  void wait() override { ++clock_.now; }
  void wait_idle(Deadline deadline) override {
    deadlines.push_back(deadline);
    if (!deadline)  // asleep until the next key comes
      clock_.now = keys_at_.empty() ? clock_.now + 1 : std::max(clock_.now + 1, keys_at_.front());
    else
      clock_.now += std::max<std::uint32_t>(static_cast<std::uint32_t>(deadline->count() / 10), 1);
  }
  std::vector<Deadline> deadlines;

 private:
  StepClock& clock_;
  std::vector<std::uint32_t> keys_at_;
};

struct Reader {
  Reader(std::vector<std::uint32_t> keys_at, int blank_ticks)
      : keyboard(clock, std::move(keys_at)) {
    KeyReader(platform, {.blank_ticks = blank_ticks}).read_key();
  }
  StepClock clock;
  WaitLog keyboard;
  Console console;
  SilentSpeaker speaker;
  BreakFlag break_flag;
  NullPresenter presenter;
  TextTrace trace;
  MemoryPrinter printer;
  Platform platform{console, keyboard, clock, speaker, break_flag, presenter, trace, printer};
};

TEST(IdleWait, TheKeyReaderSleepsUntilTheDisplayBlanksAndThenForAKeyAlone) {
  // Blanking after 30 ticks, a key after 50: one wait to the blanking, then one for the key
  // with no deadline at all. That key only wakes the display; the wait for the next is to the
  // blanking again.
  const Reader r({150, 151}, 30);
  EXPECT_EQ(r.keyboard.deadlines,
            (std::vector<Deadline>{milliseconds(300), std::nullopt, milliseconds(300)}));
  EXPECT_TRUE(r.console.display_on());
}

TEST(IdleWait, WithoutBlankingTheKeyReaderWaitsForAKeyAlone) {
  const Reader r({103}, 0);
  ASSERT_FALSE(r.keyboard.deadlines.empty());
  for (const Deadline& d : r.keyboard.deadlines) EXPECT_EQ(d, std::nullopt);
}

TEST(IdleWait, TheTourWakesForItsNextKeyOrForTheCallersSoonerMoment) {
  StepClock clock;
  WaitLog user(clock, {});
  BreakFlag break_flag;
  const ScriptStep enter{ScriptStep::Kind::kKey, *pc_keystroke(PcKey::kEnter), 0};
  TourKeyboard tour(user, clock, break_flag, {{enter, enter}, {}}, 8);
  EXPECT_FALSE(tour.poll());  // the hold starts: the key is due 8 ticks on
  clock.now += 3;
  tour.wait_idle(milliseconds(20));  // sooner than the key: the caller's moment
  tour.wait_idle(std::nullopt);      // then the key's, 3 ticks on
  EXPECT_EQ(user.deadlines, (std::vector<Deadline>{milliseconds(20), milliseconds(30)}));
  EXPECT_TRUE(tour.poll()) << "the key is typed at the tick it was due";
}

TEST(IdleWait, TheProgramsBlinkingWakesOnlyWhileSomethingBlinks) {
  const auto start = ProgramBlink::Clock::time_point{};
  ProgramBlink blink(BlinkMode::Program, start);
  Console console;
  (void)blink.shown(console, start);
  const auto later = start + ProgramBlink::kHalfPeriod + milliseconds(1);
  EXPECT_EQ(blink.until_next_phase(start), std::nullopt);
  EXPECT_FALSE(blink.phase_changed(later));

  const Cell blinking{'B', 0x8F};
  console.write_cells(3, 4, {&blinking, 1});
  (void)blink.shown(console, start);
  EXPECT_EQ(blink.until_next_phase(start),
            std::chrono::ceil<milliseconds>(ProgramBlink::kHalfPeriod));
  EXPECT_TRUE(blink.phase_changed(later));
}

}  // namespace
}  // namespace sk
