#include "app/headless_run.h"

#include "app/error_dump.h"
#include "demo/areas.h"
#include "frame/runtime.h"
#include "platform/headless_clock.h"
#include "platform/headless_presenter.h"
#include "platform/memory_printer.h"
#include "platform/presenter_tee.h"
#include "platform/report_files.h"
#include "platform/screen_dump.h"
#include "platform/script_keyboard.h"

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
  PosixReportFiles files;
  Platform platform{console, keyboard, clock, speaker, break_flag, presenter, trace,
                    config.printer ? *config.printer : kept, &files};

  static const ProcedureSet procedures = demo_procedures();
  const RuntimeOptions options = program_runtime_options(config.input);
  Runtime runtime(platform, options, procedures);

  HeadlessResult result;
  try {
    result.exit_code = runtime.run();
  } catch (const KeysExhausted&) {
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
