/*
 * Takes the program from its command line to an exit code. run_program answers the informational
 * modes at once, then merges the settings file with the options and hands over to
 * run_headless_command or run_on_terminal. The headless path opens its outputs and builds the
 * printer and recorders, lends them to run_headless through raw pointers, and writes the dumps
 * from the result afterwards. Failures found here go through usage_error, which prints the message
 * and yields exit code 2.
 */
#include "app/program.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/definition_dump.h"
#include "app/error_dump.h"
#include "app/headless_run.h"
#include "app/settings.h"
#include "app/terminal_run.h"
#include "demo/areas.h"
#include "demo/tour.h"
#include "devices/printer_factory.h"
#include "recording/cast_recorder.h"
#include "recording/html_pages.h"
#include "scripted/tour_course.h"

namespace sk {
namespace {

// Returns the code as well as printing, so callers can return it directly or, after a run, store
// it and carry on with the remaining outputs.
int usage_error(const std::string& message) {
  std::cerr << "skdemo: " << message << '\n';
  return 2;
}

Date local_today() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm counts years from 1900 and months from 0, so January 1992 arrives as 92 and 0 and leaves as
  // 1992 and 1.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

// Output files are opened before the run, so that a path that cannot be written is reported
// before the demo has run for nothing.
struct OutputFile {
  // Empty when the option was not given; open and write then succeed without touching anything.
  std::string path;
  std::ofstream out;
  bool open() {
    if (path.empty()) return true;
    // Truncation happens here, so an existing file loses its contents even if a later check ends
    // the command before the run.
    out.open(path, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out);
  }
  bool write(const std::string& text) {
    if (path.empty()) return true;
    out << text;
    // Text may still sit in the stream's buffer, so a full disk can go unnoticed until the flush;
    // the state is tested only after it.
    out.flush();
    return static_cast<bool>(out);
  }
};

int dump_definition_named(const std::string& name) {
  Proc p;
  if (!find_procedure(name, p))
    return usage_error("no procedure named '" + name + "' (names are upper case, e.g. MAIN)");
  const ProcedureSet procedures = demo_procedures();
  const Procedure* procedure = procedures.find(p);
  // A name can be known to find_procedure and yet have no entry in the demo's set; an empty
  // definition is dumped then, and the exit code is still 0.
  std::cout << dump_definition(procedure ? procedure->definition : Definition{});
  return 0;
}

int run_headless_command(const Options& o, InputSettings input,
                         const std::optional<std::string>& printer_setting) {
  // Needs keys or keys_file to be set, since the second is dereferenced without a test when the
  // first is absent.
  const KeyScript script = o.keys ? parse_key_script(*o.keys) : load_key_file(*o.keys_file);
  if (!script.ok()) return usage_error(script.error->message());
  if (!o.screens_dir.empty()) {
    std::error_code ec;
    // A directory that already exists is no error here, so a run can reuse one.
    std::filesystem::create_directories(o.screens_dir, ec);
    if (ec)
      return usage_error("cannot make the screens directory " + o.screens_dir + ": " +
                         ec.message());
  }
  OutputFile screen{o.screen_path, {}}, trace{o.trace_path, {}};
  if (!screen.open()) return usage_error("cannot write the screen dump " + o.screen_path);
  if (!trace.open()) return usage_error("cannot write the trace " + o.trace_path);
  std::unique_ptr<Printer> printer;
  // The command line's printer wins over the setting. With neither, printer stays null and
  // config.printer with it.
  const auto destination = o.printer ? o.printer : printer_setting;
  if (destination) {
    if (const auto problem = printer_destination_error(*destination)) return usage_error(*problem);
    printer = make_printer(*destination);
  }

  HeadlessConfig config;
  config.steps = script.steps;
  config.date = o.date ? *o.date : local_today();
  config.mono = o.mono;
  config.input = input;
  config.printer = printer.get();
  config.screens_dir = o.screens_dir;

  // Declared before cast so that it is destroyed after the recorder that was given the stream.
  // Both must outlive run_headless, as config holds only a plain pointer to the recorder.
  std::ofstream cast_file;
  std::unique_ptr<CastRecorder> cast;
  if (!o.cast_path.empty()) {
    cast_file.open(o.cast_path, std::ios::binary);
    if (!cast_file) return usage_error("cannot write the recording " + o.cast_path);
    cast = std::make_unique<CastRecorder>(cast_file, o.pace_seconds());
    config.recorders.push_back(cast.get());
  }
  std::unique_ptr<HtmlPages> pages;
  if (!o.html_path.empty()) {
    pages = o.html_pages_in_screens_dir() ? std::make_unique<HtmlPages>(o.screens_dir, "")
                                          : std::make_unique<HtmlPages>("", o.html_path);
    config.recorders.push_back(pages.get());
  }
  const HeadlessResult r = run_headless(config);

  // Starts as the run's own code and becomes 2 on any failed output. No check returns early, so
  // one bad file doesn't keep the others from being written, and several messages may appear.
  int code = r.exit_code;
  if (cast && !cast->ok()) code = usage_error("cannot write the recording " + o.cast_path);
  if (pages && !pages->write_error().empty())
    code = usage_error("cannot write the HTML page " + pages->write_error());
  if (!screen.write(r.final_screen))
    code = usage_error("cannot write the screen dump " + o.screen_path);
  std::string trace_text;
  for (const auto& line : r.trace) trace_text += line + '\n';
  if (!trace.write(trace_text)) code = usage_error("cannot write the trace " + o.trace_path);
  if (!r.screens_error.empty())
    code = usage_error("cannot write the screen dump " + r.screens_error);
  for (const auto& line : r.error_report) std::cerr << line << '\n';
  // Tests the run's code and not `code`, which a failed write may have turned from 3 into 2; the
  // reason is printed either way.
  if (r.exit_code == 3)
    std::cerr << "skdemo: the key script ran out while the demo waited for a key\n";
  return code;
}

}  // namespace

int run_program(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = parse_command_line(args);
  if (const auto* e = std::get_if<UsageError>(&parsed)) return usage_error(e->message);
  const Options& o = std::get<Options>(parsed);

  // These modes return before the settings are read, so a bad settings file can't add messages to
  // their output.
  switch (o.mode) {
    case Options::Mode::Help: std::cout << usage_text(); return 0;
    case Options::Mode::Version: std::cout << version_text() << '\n'; return 0;
    case Options::Mode::DumpDefinition: return dump_definition_named(o.definition_name);
    default: break;
  }

  const SettingsFile settings = read_settings(default_settings_path());
  for (const auto& problem : settings.problems) std::cerr << "skdemo: " << problem << '\n';
  InputSettings input;
  if (settings.settings.blank_ticks) input.blank_ticks = *settings.settings.blank_ticks;
  if (settings.settings.sound) input.sound = *settings.settings.sound;
  // Assigned after the settings so that the command line wins: with 200 in the settings file and 0
  // in the options, blank_ticks ends as 0.
  if (o.blank_ticks) input.blank_ticks = *o.blank_ticks;
  if (o.sound) input.sound = *o.sound;

  if (o.mode == Options::Mode::Headless)
    return run_headless_command(o, input, settings.settings.printer);

  // Checked only once the headless case has left, because that kind of run needs no terminal.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    return usage_error(
        "standard input and output must be a terminal (or give --keys for a headless run)");
  TerminalRunConfig config;
  config.date = o.date;
  config.mono = o.mono;
  config.input = input;
  config.printer = o.printer ? o.printer : settings.settings.printer;
  if (config.printer)
    if (const auto problem = printer_destination_error(*config.printer))
      return usage_error(*problem);
  // A tour prints only where the command line says it may.
  if (o.tour) config.tour = tour_steps(tour_text(), o.printer.has_value());
  config.pace = o.pace_seconds();
  // Lives in this frame because config.cast only points to it; run_on_terminal returns before it
  // is closed.
  std::ofstream cast_file;
  if (!o.cast_path.empty()) {
    cast_file.open(o.cast_path, std::ios::binary);
    if (!cast_file) return usage_error("cannot write the recording " + o.cast_path);
    config.cast = &cast_file;
  }
  return run_on_terminal(config);
}

}  // namespace sk
