#include "app/headless_command.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "app/headless_run.h"
#include "app/output_paths.h"
#include "core/printable_text.h"
#include "devices/printer_factory.h"
#include "devices/system_clock.h"
#include "posix/output_file.h"
#include "posix/standard_streams.h"
#include "recording/cast_recorder.h"
#include "recording/checked_presenter.h"
#include "recording/html_pages.h"
#include "scripted/key_script.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

int usage_error(const std::string& message) {
  write_error_line("skdemo: " + message);
  return 2;
}

// The key script, read twice: once whole by the checks, keeping nothing, and again a step at
// a time as the run goes. Only standard input, which can be read once, is held in memory.
struct KeySource {
  // Held by reference, so the Options must outlive this object.
  const Options& options;
  std::string standard_input;

  // Each call gives a fresh source that starts at the first step. One of keys and keys_file must
  // be set, which the command line parser ensures for a headless run. For "-", problem() must have
  // run before, since it fills standard_input.
  std::unique_ptr<StepSource> open() const {
    const Options& o = options;
    if (o.keys) return std::make_unique<KeyScriptReader>(*o.keys);
    if (*o.keys_file == "-") return std::make_unique<KeyFile>(standard_input, "standard input");
    return std::make_unique<KeyFile>(*o.keys_file);
  }
  // Why the script cannot be run, or none.
  std::optional<std::string> problem() {
    // An unset keys_file compares unequal to "-", so standard input is left alone when --keys is
    // used.
    if (options.keys_file == "-")
      if (std::optional<KeyScriptError> error = read_standard_input(standard_input))
        return error->message();
    const std::unique_ptr<StepSource> steps = open();
    // Reads to the end and drops the steps, so that a mistake late in the script is found before
    // the run starts.
    while (steps->next()) {
    }
    return steps->failure();
  }
};

// What the checks found: the run can go ahead with these.
struct Checked {
  std::unique_ptr<Printer> printer;
};

// The first problem found is the one returned. The printer is made last, once the script, the
// destination and the paths have all passed.
std::variant<Checked, std::string> check(const RunRequest& c, KeySource& keys) {
  const Options& o = c.options;
  Checked checked;
  if (std::optional<std::string> problem = keys.problem()) return *problem;
  if (c.printer)
    if (auto problem = printer_destination_error(*c.printer)) return *problem;
  if (auto problem =
          path_problem(path_uses(o, c.printer, c.printer_from_settings, c.settings_path)))
    return *problem;
  if (c.printer) checked.printer = make_printer(*c.printer, c.printer_timeout);
  return checked;
}

// The outputs, open: files still temporary, the screens directory made and emptied of an
// earlier run's files.
struct Outputs {
  // The recorders refer to the objects declared above them, so they stand last and are destroyed
  // first. Those objects sit behind unique_ptr, which keeps their addresses the same when Outputs
  // is moved.
  std::unique_ptr<OutputFile> screen, trace, cast;
  std::unique_ptr<CastRecorder> cast_recorder;
  std::unique_ptr<HtmlPages> pages;
  std::vector<std::unique_ptr<CheckedPresenter>> recorders;
};

std::string open_file(const std::string& path, OutputFile::IfCutShort if_cut_short,
                      std::unique_ptr<OutputFile>& out) {
  std::string error;
  if (!path.empty()) out = OutputFile::open(path, if_cut_short, error, shown_path(path));
  return error;
}

// Makes the directory and removes the numbered dumps, pages and index an earlier run left
// there; nothing else in it is touched.
std::string prepare_screens_dir(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return "cannot make the screens directory " + shown_path(dir) + ": " + ec.message();
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::error_code entry_ec;
    if (entry.is_directory(entry_ec) || !is_screens_file_name(entry.path().filename().string()))
      continue;
    if (!fs::remove(entry.path(), entry_ec) && entry_ec)
      return "cannot remove " + shown_path(entry.path().string()) + ": " + entry_ec.message();
  }
  if (ec) return "cannot read the screens directory " + shown_path(dir) + ": " + ec.message();
  return {};
}

std::variant<Outputs, std::string> open_outputs(const Options& o) {
  using Cut = OutputFile::IfCutShort;
  Outputs out;
  for (const std::string& error : {open_file(o.screen_path, Cut::kRemove, out.screen),
                                   open_file(o.trace_path, Cut::kKeepPartial, out.trace),
                                   open_file(o.cast_path, Cut::kKeepPartial, out.cast)})
    if (!error.empty()) return error;
  if (!o.screens_dir.empty())
    if (std::string error = prepare_screens_dir(o.screens_dir); !error.empty()) return error;
  if (out.cast) {
    out.cast_recorder = std::make_unique<CastRecorder>(*out.cast, o.pace_seconds());
    out.recorders.push_back(std::make_unique<CheckedPresenter>(
        *out.cast_recorder, [file = out.cast.get()] { return file->error(); }));
  }
  if (!o.html_path.empty()) {
    out.pages = o.html_pages_in_screens_dir() ? std::make_unique<HtmlPages>(o.screens_dir, "")
                                              : std::make_unique<HtmlPages>("", o.html_path);
    out.recorders.push_back(std::make_unique<CheckedPresenter>(
        *out.pages, [pages = out.pages.get()] { return pages->write_error(); }));
  }
  return out;
}

// Puts the outputs in place; gives every failure.
std::vector<std::string> finish_outputs(Outputs& out, const HeadlessResult& r) {
  std::vector<std::string> failures;
  if (!r.output_error.empty()) failures.push_back(r.output_error);
  const auto put = [&](OutputFile* file, const std::string& text) {
    // A file that failed during the run ended it, and was reported then.
    if (file && file->error().empty() && !(file->write(text) && file->commit()))
      failures.push_back(file->error());
  };
  if (!r.script_error.empty()) failures.push_back(r.script_error);
  // The final screen is known only now, so its text is written here. The cast went through its
  // stream during the run; an empty text adds nothing and leaves put to commit it.
  put(out.screen.get(), r.final_screen);
  put(out.trace.get(), {});
  put(out.cast.get(), {});
  if (out.pages && !out.pages->write_error().empty() && out.pages->write_error() != r.output_error)
    failures.push_back(out.pages->write_error());
  return failures;
}

}  // namespace

int run_headless_command(const RunRequest& c) {
  const Options& o = c.options;
  KeySource keys{o, {}};
  auto checked = check(c, keys);
  if (const auto* problem = std::get_if<std::string>(&checked)) return usage_error(*problem);
  Checked& ready = std::get<Checked>(checked);
  auto opened = open_outputs(o);
  // The paths passed the checks: an output that cannot be opened now fails for a reason of the
  // system's (memory, descriptors, a file changed meanwhile), not a usage error.
  if (const auto* problem = std::get_if<std::string>(&opened)) {
    write_error_line("skdemo: " + *problem);
    return 1;
  }
  Outputs& outputs = std::get<Outputs>(opened);

  const std::unique_ptr<StepSource> steps = keys.open();
  HeadlessConfig config;
  config.steps = steps.get();
  config.date = o.date ? *o.date : local_date();
  config.mono = o.mono;
  config.input = c.input;
  config.printer = ready.printer.get();
  config.screens_dir = o.screens_dir;
  for (const auto& r : outputs.recorders) config.recorders.push_back(r.get());
  if (OutputFile* trace = outputs.trace.get()) {
    config.trace = trace;
    config.trace_failure = [trace] { return trace->error(); };
  }
  const HeadlessResult r = run_headless(config);

  int code = r.exit_code;
  for (const std::string& failure : finish_outputs(outputs, r)) {
    write_error_line("skdemo: " + failure);
    code = 1;
  }
  for (const auto& line : r.error_report) write_error_line(line);
  if (r.exit_code == 3)
    write_error_line("skdemo: the key script ran out while the demo waited for a key");
  return code;
}

}  // namespace sk
