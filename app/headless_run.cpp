#include "app/headless_run.h"

#include <optional>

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
  ScriptKeyboard keyboard = config.source ? ScriptKeyboard(*config.source, clock, break_flag)
                                          : ScriptKeyboard(config.steps, clock, break_flag);
  SilentSpeaker speaker;
  // A trace only where one is asked for, written as it happens.
  std::optional<TextTrace> text_trace;
  if (config.trace) text_trace.emplace(*config.trace);
  Trace no_trace;
  Trace& trace = text_trace ? static_cast<Trace&>(*text_trace) : no_trace;
  HeadlessPresenter dumps(config.screens_dir, config.keep_screens,
                          text_trace ? &*text_trace : nullptr);
  PresenterTee presenter(dumps, config.recorders);
  // Without a printer, each printout is dropped as its job ends.
  MemoryPrinter dropped(MemoryPrinter::Keep::OpenJob);
  DiskReportFiles files;
  Platform platform{console,    keyboard,  clock, speaker,
                    break_flag, presenter, trace, config.printer ? *config.printer : dropped,
                    &files};

  static const ProcedureSet procedures = demo_procedures();
  const RuntimeOptions options = program_runtime_options(config.input);
  Runtime runtime(platform, options, procedures);

  HeadlessResult result;
  try {
    result.exit_code = runtime.run();
  } catch (const KeysExhausted&) {
    result.exit_code = 3;
  } catch (const KeyScriptFailed& e) {
    // The script read well before the run and no longer does.
    result.exit_code = 1;
    result.error_report.push_back(std::string("skdemo: ") + e.what());
  }
  presenter.finished(console);
  result.final_screen = screen_dump(console);
  result.screens = dumps.screens();
  if (result.error_report.empty()) result.error_report = runtime.error_report();
  result.screens_error = dumps.write_error();
  return result;
}

}  // namespace sk
