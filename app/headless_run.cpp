/*
 * Wires one run from parts that live in this call: scripted keys, a clock set to a date, and
 * presenters layered so that the tee stands before the checked dumps and the recorders. The
 * runtime drives them through the Platform, and the endings caught here become exit codes. The
 * result is read from those same parts before they go.
 */
#include "app/headless_run.h"

#include "app/runtime_options.h"
#include "core/report_files.h"
#include "demo/areas.h"
#include "devices/discarding_printer.h"
#include "devices/disk_report_files.h"
#include "frame/runtime.h"
#include "recording/checked_presenter.h"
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
  // Declared ahead of the keyboard, which is given this empty list when the config has no script.
  StepList no_steps({});
  ScriptKeyboard keyboard(config.steps ? *config.steps : no_steps, clock, break_flag);
  SilentSpeaker speaker;
  TextTrace trace(config.trace, config.trace_failure, config.keep_trace);
  HeadlessPresenter dumps(config.screens_dir, config.keep_screens, &trace);
  CheckedPresenter checked(dumps, [&dumps] { return dumps.write_error(); });
  PresenterTee presenter(checked, config.recorders);
  DiscardingPrinter no_printer;
  DiskReportFiles files;
  Platform platform{console,    keyboard,  clock, speaker,
                    break_flag, presenter, trace, config.printer ? *config.printer : no_printer,
                    &files};

  // Built at the first call and shared by later runs in the same process.
  static const ProcedureSet procedures = demo_procedures();
  const RuntimeOptions options = program_runtime_options(config.input);
  Runtime runtime(platform, options, procedures);

  HeadlessResult result;
  try {
    result.exit_code = runtime.run();
  } catch (const KeysExhausted&) {
    // Running out of keys has its own code, with no message, to tell it from a failure.
    result.exit_code = 3;
  } catch (const KeyScriptFailed& e) {
    result.exit_code = 1;
    result.script_error = e.what();
  } catch (const OutputFailed& e) {
    result.exit_code = 1;
    result.output_error = e.what();
  }
  // Skipped once an output has failed; the other endings still close the presenters.
  if (result.output_error.empty()) presenter.finished(console);
  result.final_screen = screen_dump(console);
  result.screens = dumps.screens();
  result.trace = trace.lines();
  result.error_report = runtime.error_report();
  return result;
}

}  // namespace sk
