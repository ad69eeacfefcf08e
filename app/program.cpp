#include "app/program.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/definition_dump.h"
#include "app/headless_command.h"
#include "app/name_lists.h"
#include "app/output_paths.h"
#include "app/runtime_options.h"
#include "app/settings.h"
#include "app/terminal_run.h"
#include "core/printable_text.h"
#include "demo/areas.h"
#include "devices/printer_factory.h"
#include "posix/ending_signals.h"
#include "posix/output_file.h"
#include "posix/standard_streams.h"
#include "recording/cast_recorder.h"
#include "scripted/tour_course.h"

namespace sk {
namespace {

int usage_error(const std::string& message) {
  write_error_line("skdemo: " + message);
  return 2;
}

// What --version says after the version, as GNU programs say it.
constexpr char kCopyrightNotice[] =
    "Copyright (c) 2026 the skdemo authors\n"
    "License MIT: <https://opensource.org/license/mit/>.\n"
    "The console font of its HTML pages is GNU Unifont, under the SIL Open Font\n"
    "License 1.1.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// An answer on standard output (help, version, a list, a dump), written whole or reported: a
// full disk or a closed standard output is an error, exit 1.
int answer(std::string_view text) {
  std::string why;
  if (write_standard_output(text, why)) return 0;
  write_error_line("skdemo: cannot write standard output: " + why);
  return 1;
}

// NO_COLOR with any value but the empty one asks for no colour (no-color.org).
bool no_colour_asked() {
  const char* v = std::getenv("NO_COLOR");
  return v && *v;
}

int dump_definition_named(const std::string& name) {
  Proc p;
  if (!find_procedure(name, p))
    return usage_error("no procedure named '" + printable(name) +
                       "' (names are upper case, e.g. MAIN)");
  const ProcedureSet procedures = demo_procedures();
  const Procedure* procedure = procedures.find(p);
  return answer(dump_definition(procedure ? procedure->definition : StoredDefinition{}));
}

int run_terminal_command(const RunRequest& c) {
  const Options& o = c.options;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    return usage_error(
        "standard input and output must be a terminal (or give --keys for a headless run)");
  if (c.printer)
    if (const auto problem = printer_destination_error(*c.printer)) return usage_error(*problem);
  if (auto problem =
          path_problem(path_uses(o, c.printer, c.printer_from_settings, c.settings_path)))
    return usage_error(*problem);

  TerminalRunConfig config;
  config.date = o.date;
  config.mono = o.mono || (!o.colour && no_colour_asked());
  config.blink = o.blink.value_or(c.blink.value_or(BlinkMode::Auto));
  config.colour_depth = o.colour_depth ? o.colour_depth : c.colour_depth;
  config.input = c.input;
  const std::unique_ptr<Printer> printer = make_printer(c.printer.value_or(""), c.printer_timeout);
  config.printer = printer.get();
  // A tour prints only where the command line says it may.
  if (o.tour) config.tour = built_in_tour(o.printer.has_value());
  config.pace = o.pace_seconds();
  TourWatch tour_watch;
  config.tour_watch = &tour_watch;
  std::unique_ptr<OutputFile> cast_file;
  std::unique_ptr<CastRecorder> cast;
  if (!o.cast_path.empty()) {
    std::string error;
    cast_file = OutputFile::open(o.cast_path, OutputFile::IfCutShort::kKeepPartial, error,
                                 shown_path(o.cast_path));
    // The path passed the checks: a failure now is the system's (memory, descriptors, a file
    // changed meanwhile), not a usage error, as in a headless run.
    if (!cast_file) {
      write_error_line("skdemo: " + error);
      return 1;
    }
    // While the tour types, its pace is the recording's clock; the user's own keys take real
    // time.
    cast = std::make_unique<CastRecorder>(*cast_file, config.pace,
                                          [&tour_watch] { return tour_watch.typing(); });
    config.recorders.push_back(cast.get());
  }
  int code = run_on_terminal(config);
  // Without a terminal nothing ran (exit 2), and the recording is dropped.
  if (cast_file && code != 2 && !cast_file->commit()) {
    write_error_line("skdemo: " + cast_file->error());
    code = 1;
  }
  return code;
}

}  // namespace

int run_program(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = parse_command_line(args);
  if (const auto* e = std::get_if<UsageError>(&parsed)) return usage_error(e->message);
  const Options& o = std::get<Options>(parsed);

  switch (o.mode) {
    case Options::Mode::Help: return answer(usage_text());
    case Options::Mode::Version: return answer(version_text() + '\n' + kCopyrightNotice);
    case Options::Mode::ListKeys: return answer(key_name_list());
    case Options::Mode::ListProcedures: return answer(procedure_name_list());
    case Options::Mode::DumpDefinition: return dump_definition_named(o.definition_name);
    default: break;
  }
  // From here on every ending signal gives the terminal back and deals with the outputs.
  ending_signals::install();

  const std::string settings_path = default_settings_path();
  const SettingsFile settings = read_settings(settings_path);
  for (const auto& problem : settings.problems) write_error_line("skdemo: " + problem);
  // A headless run prints only where its command line says: a key script typed by a test or a
  // recording must not reach the printer of the user's settings.
  const bool headless = o.mode == Options::Mode::Headless;
  const std::optional<std::string> settings_printer =
      headless ? std::nullopt : settings.settings.printer;
  RunRequest command{o,
                     {},
                     o.printer ? o.printer : settings_printer,
                     !o.printer && settings_printer,
                     settings_path};
  if (settings.settings.blank_ticks) command.input.blank_ticks = *settings.settings.blank_ticks;
  if (settings.settings.sound) command.input.sound = *settings.settings.sound;
  if (o.blank_ticks) command.input.blank_ticks = *o.blank_ticks;
  if (o.sound) command.input.sound = *o.sound;
  command.blink = settings.settings.blink;
  command.colour_depth = settings.settings.colour_depth;
  if (settings.settings.printer_timeout)
    command.printer_timeout = std::chrono::seconds(*settings.settings.printer_timeout);

  return headless ? run_headless_command(command) : run_terminal_command(command);
}

}  // namespace sk
