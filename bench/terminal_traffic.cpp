// skdemo-traffic: the bytes the terminal renderer writes for each transition of the course
// (each wait for a key), beside the lower bound of bench/traffic_bound.h and their ratio, in
// truecolor, 16-colour, Linux-console and monochrome modes. The synchronized-output brackets
// around every frame (CSI ? 2026 h ... l, 16 bytes) are a fixed cost of our own choosing and
// are left out of the ratio; the table shows them in the byte counts.
#include <cstdio>
#include <string>
#include <vector>

#include "app/error_dump.h"
#include "bench/course.h"
#include "bench/traffic_bound.h"
#include "demo/areas.h"
#include "devices/memory_printer.h"
#include "frame/runtime.h"
#include "scripted/headless_clock.h"
#include "scripted/script_keyboard.h"

namespace sk::bench {
namespace {

constexpr std::size_t kSyncBrackets = 16;
constexpr double kGoal = 1.2;

struct Transition {
  std::size_t bytes = 0;  // as written, brackets included
  std::size_t bound = 0;
  double ratio() const {
    const std::size_t body = bytes >= kSyncBrackets ? bytes - kSyncBrackets : bytes;
    if (bound == 0) return body == 0 ? 1.0 : 1e9;
    return static_cast<double>(body) / static_cast<double>(bound);
  }
};

class MeasuringPresenter final : public Presenter {
 public:
  explicit MeasuringPresenter(ColourMode mode) : renderer_(mode), bound_(mode) {}
  void waiting_for_key(const Console& console) override { measure(console); }
  void refresh(const Console& console) override { measure(console); }
  const std::vector<Transition>& transitions() const { return transitions_; }

 private:
  void measure(const Console& console) {
    transitions_.push_back({renderer_.render(console).size(), bound_.next(console)});
  }
  TerminalRenderer renderer_;
  TrafficBound bound_;
  std::vector<Transition> transitions_;
};

struct ModeRun {
  const char* name;
  ColourMode mode;
  bool mono;
  bool colour;  // held to the goal
  std::vector<Transition> transitions;
  int exit_code = 0;
};

void run_course(const Course& course, ModeRun& run) {
  Console console(run.mono);
  HeadlessClock clock(Date{1992, 1, 5});
  BreakFlag break_flag;
  ScriptKeyboard keyboard(course.steps, clock, break_flag);
  SilentSpeaker speaker;
  Trace trace;
  MeasuringPresenter presenter(run.mode);
  MemoryPrinter printer;
  Platform platform{console, keyboard, clock, speaker, break_flag, presenter, trace, printer};
  const ProcedureSet procedures = demo_procedures();
  RuntimeOptions options;
  options.write_dump = write_error_dump;
  Runtime runtime(platform, options, procedures);
  try {
    run.exit_code = runtime.run();
  } catch (const KeysExhausted&) {
    run.exit_code = 3;
  }
  run.transitions = presenter.transitions();
}

}  // namespace
}  // namespace sk::bench

int main(int argc, char** argv) {
  using namespace sk::bench;
  const bool every = argc > 1 && std::string(argv[1]) == "--every";
  const Course course = load_course();
  if (!course.error.empty()) {
    std::fprintf(stderr, "skdemo-traffic: %s\n", course.error.c_str());
    return 2;
  }
  std::vector<ModeRun> runs = {
      {"truecolor", sk::ColourMode::Truecolor, false, true, {}},
      {"16-colour", sk::ColourMode::Indexed16, false, true, {}},
      {"linux", sk::ColourMode::Linux, false, true, {}},
      {"monochrome", sk::ColourMode::Monochrome, true, false, {}},
  };
  for (ModeRun& run : runs) {
    run_course(course, run);
    if (run.exit_code != 0) {
      std::fprintf(stderr, "skdemo-traffic: the course ended with exit code %d in %s mode\n",
                   run.exit_code, run.name);
      return 1;
    }
  }

  std::printf(
      "Terminal bytes per transition of the course (%d keys): written / lower bound = ratio\n",
      course.keys());
  std::printf(
      "(written includes the 16 bytes of synchronized-output brackets; the ratio leaves them "
      "out)\n\n");
  std::printf("%-5s", "wait");
  for (const ModeRun& run : runs) std::printf(" | %24s", run.name);
  std::printf("\n");
  const std::size_t n = runs.front().transitions.size();
  for (std::size_t i = 0; i < n; ++i) {
    bool interesting = every || i == 0;
    for (const ModeRun& run : runs) interesting = interesting || run.transitions[i].ratio() > 1.1;
    if (!interesting) continue;
    std::printf("%-5zu", i + 1);
    for (const ModeRun& run : runs) {
      const Transition& t = run.transitions[i];
      std::printf(" | %7zu / %7zu = %5.3f", t.bytes, t.bound, t.ratio());
    }
    std::printf("\n");
  }
  if (!every)
    std::printf(
        "(only the first transition and those above 1.1 are shown; --every shows all %zu)\n", n);

  std::printf("\n%-11s %10s %10s %8s %12s %10s\n", "mode", "written", "bound", "total",
              "worst ratio", "at wait");
  bool met = true;
  bool bound_holds = true;
  for (const ModeRun& run : runs) {
    std::size_t bytes = 0, brackets = 0, bound = 0, worst_at = 0;
    double worst = 0;
    for (std::size_t i = 0; i < run.transitions.size(); ++i) {
      const Transition& t = run.transitions[i];
      // The renderer is one encoder, so it can never beat a true lower bound.
      if (t.ratio() < 1.0) {
        std::fprintf(
            stderr,
            "skdemo-traffic: %s wait %zu: %zu bytes beat the bound of %zu; the bound is wrong\n",
            run.name, i + 1, t.bytes, t.bound);
        bound_holds = false;
      }
      bytes += t.bytes;
      brackets += t.bytes > 0 ? kSyncBrackets : 0;
      bound += t.bound;
      if (t.ratio() > worst) worst = t.ratio(), worst_at = i + 1;
    }
    const double body = static_cast<double>(bytes - brackets);
    std::printf("%-11s %10zu %10zu %8.3f %12.3f %10zu\n", run.name, bytes, bound,
                body / static_cast<double>(bound), worst, worst_at);
    if (run.colour && worst > kGoal) met = false;
  }
  std::printf("\ngoal: every transition within %.1f x the bound in the colour modes: %s\n", kGoal,
              met ? "met" : "MISSED");
  return bound_holds ? 0 : 1;
}
