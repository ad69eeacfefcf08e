// The whole headless course (bench/course.keys) as one run, as `skdemo --keys-file` makes it:
// start-up, every area, every window, the three printouts and the end. Reported per key.
#include <benchmark/benchmark.h>

#include "app/headless_run.h"
#include "bench/course.h"

namespace sk::bench {
namespace {

void BM_headless_course(benchmark::State& state) {
  const Course course = load_course();
  if (!course.error.empty()) {
    state.SkipWithError(course.error.c_str());
    return;
  }
  HeadlessConfig config;
  for (auto _ : state) {
    StepList steps(course.steps);
    config.steps = &steps;
    const HeadlessResult result = run_headless(config);
    if (result.exit_code != 0) {
      state.SkipWithError("the course did not end normally");
      break;
    }
    benchmark::DoNotOptimize(result.final_screen.data());
  }
  const double keys = course.keys();
  state.counters["keys"] = keys;
  state.counters["time_per_key"] = benchmark::Counter(
      keys, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_headless_course)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sk::bench
