#include "app/terminal_run.h"

#include <cstdlib>

#include "app/runtime_options.h"
#include "core/report_files.h"
#include "demo/areas.h"
#include "devices/disk_report_files.h"
#include "devices/printer_factory.h"
#include "devices/system_clock.h"
#include "frame/runtime.h"
#include "posix/standard_streams.h"
#include "recording/presenter_tee.h"
#include "recording/text_trace.h"
#include "terminal/session.h"
#include "terminal/terminal_keyboard.h"
#include "terminal/terminal_presenter.h"
#include "terminal/terminal_speaker.h"

namespace sk {

int run_on_terminal(const TerminalRunConfig& config) {
  // The console outlives the session, which repaints it after a resume or a resize.
  Console console(config.mono);
  BreakFlag break_flag;
  // A colour depth chosen by hand is kept; a monochrome display has none.
  const bool depth_fixed = config.colour_depth && !config.mono;
  SessionStart start = TerminalSession::start(
      break_flag, depth_fixed ? *config.colour_depth : colour_mode_from_environment(config.mono),
      config.blink, depth_fixed);
  if (!start.session) {
    write_error_line("skdemo: " + start.error);
    return 2;
  }
  std::vector<std::string> report;
  int code = 0;
  {
    TerminalSession& session = *start.session;
    const char* term = std::getenv("TERM");
    TerminalKeyboard user_keyboard(
        session, break_flag,
        TerminalKeyboard::Options::for_terminal(session.input_fd(), term ? term : ""));
    SystemClock clock(config.date);
    std::optional<TourKeyboard> tour;
    if (config.tour)
      tour.emplace(user_keyboard, clock, break_flag, *config.tour,
                   static_cast<int>(config.pace * kTicksPerSecond + 0.5));
    Keyboard& keyboard = tour ? static_cast<Keyboard&>(*tour) : user_keyboard;
    if (config.tour_watch) config.tour_watch->watch(tour ? &*tour : nullptr);
    TerminalSpeaker speaker(session);
    TerminalPresenter shown(session);
    PresenterTee presenter(shown, config.recorders);
    Trace trace;
    const std::unique_ptr<Printer> spooler = config.printer ? nullptr : make_printer("");
    Printer& printer = config.printer ? *config.printer : *spooler;
    DiskReportFiles files;
    Platform platform{console,   keyboard, clock,   speaker, break_flag,
                      presenter, trace,    printer, &files};

    const ProcedureSet procedures = config.procedures ? *config.procedures : demo_procedures();
    const RuntimeOptions options = program_runtime_options(config.input);
    Runtime runtime(platform, options, procedures);
    try {
      code = runtime.run();
    } catch (const TerminalInputClosed&) {
      code = 0;
    } catch (const TerminalQuit&) {
      code = 0;
    }
    if (code == 255) {
      presenter.waiting_for_key(console);  // let the report be seen on the screen too
      report = runtime.error_report();
    }
    presenter.finished(console);
    // The prompt said only "Printer off-line"; here is why, when it still holds.
    if (const std::string why = printer.fault_reason(); !why.empty())
      report.push_back("skdemo: the printer was off line: " + why);
    if (config.tour_watch) config.tour_watch->watch(nullptr);
  }
  start.session.reset();  // the terminal is given back before anything is printed
  for (const auto& line : report) write_error_line(line);
  return code;
}

}  // namespace sk
