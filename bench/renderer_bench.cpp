// The terminal renderer's work per frame, on the frames of the course: a full repaint of the
// frame that costs the most bytes, and the transition between two successive frames that
// costs the most bytes, in every colour mode.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/course.h"
#include "terminal/renderer.h"

namespace sk::bench {
namespace {

struct ModeFrames {
  const char* name;
  ColourMode mode;
  bool mono;
  TerminalCaps caps;  // xterm's, from its terminfo entry; the Linux console's own
};
constexpr TerminalCaps kXterm{.rep = true, .rep_non_ascii = true, .ech = true, .bce = true};
constexpr ModeFrames kModes[] = {
    {"truecolor", ColourMode::Truecolor, false, kXterm},
    {"16-colour", ColourMode::Indexed16, false, kXterm},
    {"linux", ColourMode::Linux, false, TerminalCaps{.ech = true, .bce = true}},
    {"monochrome", ColourMode::Monochrome, true, kXterm}};

// The frame whose full repaint writes the most, and the transition that writes the most.
struct Heaviest {
  std::size_t full = 0, transition = 1;
};

Heaviest heaviest(const std::vector<Console>& frames, ColourMode mode, TerminalCaps caps) {
  Heaviest h;
  std::size_t most_full = 0, most_change = 0;
  TerminalRenderer fresh(mode, caps), running(mode, caps);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    fresh.force_full_repaint();
    const std::size_t full = fresh.render(frames[i]).size();
    const std::size_t change = running.render(frames[i]).size();
    if (full > most_full) most_full = full, h.full = i;
    if (i > 0 && change > most_change) most_change = change, h.transition = i;
  }
  return h;
}

void full_repaint(benchmark::State& state, const Console& frame, ColourMode mode,
                  TerminalCaps caps) {
  TerminalRenderer renderer(mode, caps);
  std::size_t bytes = 0;
  for (auto _ : state) {
    renderer.force_full_repaint();
    bytes = renderer.render(frame).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// Timed by hand: only the transition's render counts, not the one that sets the scene.
void transition(benchmark::State& state, const Console& before, const Console& after,
                ColourMode mode, TerminalCaps caps) {
  TerminalRenderer renderer(mode, caps);
  std::size_t bytes = 0;
  for (auto _ : state) {
    renderer.force_full_repaint();
    renderer.render(before);
    const auto start = std::chrono::steady_clock::now();
    bytes = renderer.render(after).size();
    benchmark::DoNotOptimize(bytes);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

const bool registered = [] {
  const Course course = load_course();
  if (!course.error.empty()) return false;
  for (const ModeFrames& m : kModes) {
    // The benchmarks keep copies of the frames they draw.
    const std::vector<Console> frames = course_frames(course, m.mono).frames;
    if (frames.size() < 2) continue;
    const Heaviest h = heaviest(frames, m.mode, m.caps);
    benchmark::RegisterBenchmark((std::string("render/full_repaint/") + m.name).c_str(),
                                 full_repaint, frames[h.full], m.mode, m.caps)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("render/worst_transition/") + m.name).c_str(),
                                 transition, frames[h.transition - 1], frames[h.transition], m.mode,
                                 m.caps)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
}  // namespace sk::bench
