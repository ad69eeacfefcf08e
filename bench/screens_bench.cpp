// OPEN and close of every screen of the demo: each procedure's stored definition, opened on a
// display over a console and closed again, one benchmark per screen.
#include <benchmark/benchmark.h>

#include <string>

#include "demo/areas.h"
#include "screen/definition_reader.h"
#include "screen/screen_stack.h"

namespace sk::bench {
namespace {

void open_and_close(benchmark::State& state, Definition stored, int owner) {
  Console console;
  ScreenStack display(console);
  for (auto _ : state) {
    display.open(stored, owner);
    display.close_current();
    benchmark::DoNotOptimize(console.cells().data());
  }
}

// Registered before main runs, since the set of screens is whatever the demo defines.
const bool registered = [] {
  static const ProcedureSet procedures = demo_procedures();
  for (int n = 1; n <= kProcedureCount; ++n) {
    const Proc p = static_cast<Proc>(n);
    const Procedure* procedure = procedures.find(p);
    if (!procedure) continue;
    const auto header = DefinitionReader(copy_of(procedure->definition)).header();
    if (!header) continue;
    const std::string size =
        header->rows == 0 ? "full screen"
                          : std::to_string(header->rows) + "x" + std::to_string(header->cols);
    benchmark::RegisterBenchmark(
        ("open_close/" + std::string(procedure_name(p)) + " " + size).c_str(), open_and_close,
        copy_of(procedure->definition), n);
  }
  return true;
}();

}  // namespace
}  // namespace sk::bench
