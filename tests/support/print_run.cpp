/*
 * Plays a key script through a freshly built headless platform, from a short MAIN that sets ACTION
 * and calls PRNTME, and returns everything observed as one PrintRun. The three report procedures
 * are wrapped so that each copies the globals straight after its body returns. The wrappers and
 * MAIN refer to locals of the function, so the run has to end before it returns.
 */
#include "tests/support/print_run.h"

#include <gtest/gtest.h>

#include "demo/areas.h"
#include "frame/runtime.h"
#include "recording/headless_presenter.h"
#include "recording/screen_dump.h"
#include "scripted/headless_clock.h"
#include "scripted/key_script.h"
#include "scripted/script_keyboard.h"

namespace sk::test {

PrintRun run_print_screen(std::string_view keys, Printer& printer, const PrintRunOptions& options) {
  const KeyScript script = parse_key_script(keys);
  EXPECT_TRUE(script.ok()) << (script.error ? script.error->message() : "");
  Console console;
  HeadlessClock clock(options.date);
  BreakFlag break_flag;
  ScriptKeyboard keyboard(script.steps, clock, break_flag);
  SilentSpeaker speaker;
  TextTrace trace;
  HeadlessPresenter presenter("", true, &trace);
  Platform platform{console,   keyboard, clock,   speaker,      break_flag,
                    presenter, trace,    printer, options.files};

  PrintRun run;
  ProcedureSet set;
  add_main_module(set);
  add_print_area(set);
  for (Proc p : {Proc::PRNTQ1, Proc::PRNTQ2, Proc::PRNTEL}) {
    Procedure report = *set.find(p);
    // Copied out first because report.body is replaced just below; the wrapper must call the
    // earlier body, not itself.
    auto body = report.body;
    report.body = [body, p, &run](Runtime& rt) {
      body(rt);
      auto name = rt.global_record().device_name();
      run.printouts.push_back({std::string(procedure_name(p)), rt.global_record().line_number(),
                               rt.global_record().page_number(),
                               std::string(name.begin(), name.end()), rt.action()});
    };
    set.add(p, std::move(report));
  }
  set.add(Proc::MAIN, {[&](Runtime& rt) {
                         rt.set_action(static_cast<std::int16_t>(options.action_before));
                         rt.call(Proc::PRNTME);
                         run.action_after = rt.action();
                       },
                       {}});
  Runtime runtime(platform, {}, set);
  try {
    run.exit_code = runtime.run();
  } catch (const KeysExhausted&) {
    // The script ended while the program still wanted a key. action_after stays -1 unless PRNTME
    // had already returned.
    run.exit_code = 3;
  }
  run.screens = presenter.screens();
  run.final_screen = screen_dump(console);
  run.trace = trace.lines();
  return run;
}

}  // namespace sk::test
