/*
 * Runs the demo without a terminal: it builds the devices as local objects, joins them in one
 * Platform and lets a Runtime work on it. The keyboard draws on the script, and the presenter
 * passes what is shown to the screen dumps and to the recorders. The results are gathered after
 * the run, however it ended.
 */
#include "app/headless_run.h"

#include "app/error_dump.h"
#include "core/report_files.h"
#include "demo/areas.h"
#include "devices/disk_report_files.h"
#include "devices/memory_printer.h"
#include "frame/runtime.h"
#include "recording/headless_presenter.h"
#include "recording/presenter_tee.h"
#include "recording/screen_dump.h"
#include "scripted/headless_clock.h"
#include "scripted/script_keyboard.h"

namespace sk {
HeadlessResult run_headless(const HeadlessConfig& config) {
  Console console(config.mono);
  HeadlessClock clock(config.date);
  BreakFlag break_flag;
  ScriptKeyboard keyboard(config.steps, clock, break_flag);
  SilentSpeaker speaker;
  TextTrace trace;
  HeadlessPresenter dumps(config.screens_dir, config.keep_screens, &trace);
  PresenterTee presenter(dumps, config.recorders);
  MemoryPrinter kept;  // without a printer, printouts stay in memory and are dropped
  DiskReportFiles files;
  Platform platform{console,    keyboard,  clock, speaker,
                    break_flag, presenter, trace, config.printer ? *config.printer : kept,
                    &files};

  // Built on the first call and kept for later runs in the same process.
  static const ProcedureSet procedures = demo_procedures();
  const RuntimeOptions options = program_runtime_options(config.input);
  Runtime runtime(platform, options, procedures);

  HeadlessResult result;
  try {
    result.exit_code = runtime.run();
  } catch (const KeysExhausted&) {
    // A script that runs out is an outcome, not a failure: the code is 3 and the screen, trace and
    // report are still collected below.
    result.exit_code = 3;
  }
  presenter.finished(console);
  result.final_screen = screen_dump(console);
  result.screens = dumps.screens();
  result.trace = trace.lines();
  result.error_report = runtime.error_report();
  result.screens_error = dumps.write_error();
  return result;
}

}  // namespace sk
