// One key through ACCEPT: on the pause field of the distribution notice and on the main menu,
// with a keyboard that always has the next key waiting, so that only the accept loop, the key
// reader and the screen work they cause are measured.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/pc_keyboard.h"
#include "demo/areas.h"
#include "devices/memory_printer.h"
#include "input/accept.h"
#include "scripted/headless_clock.h"

namespace sk::bench {
namespace {

// Types the given keys over and over, one whenever the program polls.
class EndlessKeyboard final : public Keyboard {
 public:
  explicit EndlessKeyboard(std::vector<PcKey> keys) {
    for (PcKey k : keys) strokes_.push_back(*pc_keystroke(k));
  }
  bool poll() override { return true; }
  KeyStroke read() override {
    const KeyStroke k = strokes_[next_];
    next_ = (next_ + 1) % strokes_.size();
    return k;
  }
  bool more_waiting() override { return false; }
  void wait() override {}

 private:
  std::vector<KeyStroke> strokes_;
  std::size_t next_ = 0;
};

// One open screen with its accept loop, as a procedure has it while it waits on a field.
struct AcceptBench {
  AcceptBench(Proc screen, std::vector<PcKey> typed) : keyboard(std::move(typed)) {
    static const ProcedureSet procedures = demo_procedures();
    definition = copy_of(procedures.find(screen)->definition);
    display.open(definition, number(screen));
    accept.accept();  // the first field completes at once
  }

  Console console;
  EndlessKeyboard keyboard;
  HeadlessClock clock{Date{1992, 1, 5}};
  SilentSpeaker speaker;
  BreakFlag break_flag;
  NullPresenter presenter;
  Trace trace;
  MemoryPrinter printer;
  Platform platform{console, keyboard, clock, speaker, break_flag, presenter, trace, printer};
  Definition definition;
  ScreenStack display{console};
  KeyReader keys{platform, InputSettings{}};
  Accept accept{display, keys};
};

// ACCEPT on `field` of `screen` until the keys given complete it, over and over.
void accept_field(benchmark::State& state, Proc screen, int field, std::vector<PcKey> keys) {
  const auto per_accept = static_cast<double>(keys.size());
  AcceptBench b(screen, std::move(keys));
  for (int f = 2; f < field; ++f) b.accept.accept();  // the fields before it complete at once
  for (auto _ : state) {
    b.accept.select(field);
    b.accept.accept();
  }
  state.counters["time_per_key"] = benchmark::Counter(
      per_accept, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::vector<PcKey> downs_then_enter() {
  std::vector<PcKey> keys(63, PcKey::kDown);
  keys.push_back(PcKey::kEnter);
  return keys;
}

// Enter on "Press Enter to Start Demo": the prompt shown, the key read, the field completed.
BENCHMARK_CAPTURE(accept_field, pause_enter, Proc::COPYR, 2, std::vector{PcKey::kEnter});
// Enter on the main menu: the highlighted item chosen and stored in the menu variable.
BENCHMARK_CAPTURE(accept_field, menu_enter, Proc::WELCOME, 3, std::vector{PcKey::kEnter});
// Down on the main menu: the highlight moves one item (63 moves, then Enter ends the ACCEPT).
BENCHMARK_CAPTURE(accept_field, menu_down, Proc::WELCOME, 3, downs_then_enter());

}  // namespace
}  // namespace sk::bench
