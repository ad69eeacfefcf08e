// A test-only program: the runtime on this terminal, with a MAIN whose first statement is an
// ACCEPT while no screen is open, which is run-time error 58. The demo itself never raises a
// run-time error; the end-to-end tests run this to see the terminal given back after one.
#include "app/terminal_run.h"
#include "demo/areas.h"
#include "frame/runtime.h"

int main() {
  sk::ProcedureSet procedures;
  sk::add_main_module(procedures);
  procedures.add(sk::Proc::MAIN, {[](sk::Runtime& rt) { rt.accept(); }, {}});
  sk::TerminalRunConfig config;
  config.procedures = &procedures;
  return sk::run_on_terminal(config);
}
