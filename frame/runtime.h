// The runtime: everything the program keeps globally (screen stack and forced colour, hot keys
// and key registers, ACTION and GLOBAL_RECORD, each procedure's static data) and the
// statements procedures use. One object per run, so that every test starts from a fresh one.
#pragma once

#include <array>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/platform.h"
#include "frame/global_record.h"
#include "frame/procedure_table.h"
#include "input/accept.h"
#include "input/key_reader.h"
#include "screen/screen_stack.h"

namespace sk {

class Runtime;

// A procedure: its code, and its stored definition as the program starts with it. The demo's
// bytes are constants; a definition made while the program runs (as tests make them) is kept
// by the procedure and its copies.
struct Procedure {
  Procedure() = default;
  Procedure(std::function<void(Runtime&)> code, StoredDefinition stored = {})
      : body(std::move(code)), definition(stored) {}
  template <class Made>
  requires std::same_as<std::remove_cvref_t<Made>, Definition> Procedure(
      std::function<void(Runtime&)> code, Made&& made)
      : body(std::move(code)), made_(std::make_shared<const Definition>(std::forward<Made>(made))) {
    definition = stored(*made_);
  }

  std::function<void(Runtime&)> body;
  StoredDefinition definition;

 private:
  std::shared_ptr<const Definition> made_;
};

// The program's procedures by number.
class ProcedureSet {
 public:
  void add(Proc p, Procedure procedure);
  // The procedure, or null when the set has none.
  const Procedure* find(Proc p) const;

 private:
  std::array<std::optional<Procedure>, kProcedureCount + 1> table_;
};

// Ends the run with an exit code (the stop box's quit, Abort in the printer prompt).
struct ProgramExit {
  int code = 0;
};

// The exit code of a run that a run-time error ended.
inline constexpr int kRunTimeErrorExit = 255;

// Writes a run-time error report's dump file; returns what the report's "Dump:" line says (the
// file's name, or why there is none), or empty for no such line.
using ErrorDumpWriter = std::function<std::string(const std::vector<std::string>& report)>;

struct RuntimeOptions {
  InputSettings input;
  std::string version_text = "skdemo";
  ErrorDumpWriter write_dump;
};

class Runtime {
 public:
  Runtime(Platform& platform, RuntimeOptions options, const ProcedureSet& procedures);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Runs the program from start-up to its end and gives the exit code.
  int run();

  // CALL: runs the procedure to its RETURN, which closes the screens it opened.
  void call(Proc p);
  Proc running() const { return activations_.empty() ? Proc::SKDEMO : activations_.back(); }
  std::size_t activation_depth() const { return activations_.size(); }
  Definition& definition() { return definition(running()); }
  // The run's copy of a procedure's definition, taken from the procedure set when first used.
  Definition& definition(Proc p);

  // Screen statements.
  void open(Ref screen = kScreenHeaderRef);
  void display(int first = -1, int last = -1) { screen_stack_.display(first, last); }
  void blank(int row = -1, int col = -1, int rows = -1, int cols = -1) {
    screen_stack_.blank(row, col, rows, cols);
  }
  void force_colour(int fg = -1, int bg = -1, int border = -1) {
    screen_stack_.force_colour(fg, bg, border);
  }
  void place_cursor(int row = -1, int col = -1) { screen_stack_.place_cursor(row, col); }
  // Assigns a date value to a display item of the running procedure's screen.
  void show_date(Ref display_item, std::int32_t value) {
    screen_stack_.paint_display_item(definition(), display_item, value);
  }
  std::int32_t today();

  // Accept statements.
  void accept() { accept_.accept(); }
  int completed_field() const { return accept_.completed_field(); }
  std::uint16_t last_key() const { return keys_.last_key(); }
  int menu_choice() const { return accept_.menu_choice(); }
  void hotkey() { keys_.hot_keys().clear(); }
  void hotkey(std::uint16_t k) { keys_.hot_keys().add(k); }
  void select(int field) { accept_.select(field); }
  void select() { accept_.select_complete(); }
  void update(int first = -1, int last = -1) { accept_.update(first, last); }
  void beep(int frequency = -1, int duration = -1) { keys_.beep(frequency, duration); }

  // A condition test of a procedure: a pending Ctrl-Break is noticed here.
  bool test(bool condition);

  // Static 32-bit variables of the running procedure.
  std::int32_t local_long(Ref var);
  void set_local_long(Ref var, std::int32_t v);
  // Characters of a string variable of the running procedure.
  std::span<std::uint8_t> local_string(Ref var);

  std::int16_t action() const { return action_; }
  void set_action(std::int16_t v) { action_ = v; }
  GlobalRecord& global_record() { return global_record_; }

  Platform& platform() { return platform_; }
  ScreenStack& screen_stack() { return screen_stack_; }
  KeyReader& keys() { return keys_; }
  const std::string& version_text() const { return options_.version_text; }
  // The lines of the run-time error report, after run() gave 255.
  const std::vector<std::string>& error_report() const { return error_lines_; }

 private:
  void stop_box();
  // While the printer waits for its device: keys typed meanwhile are kept, the front end
  // serviced, and a Ctrl-Break brings up the stop box there and then.
  void while_printer_waits();
  void report_error(const class RunTimeError& e);
  void end_program();

  Platform& platform_;
  RuntimeOptions options_;
  const ProcedureSet& procedures_;
  ScreenStack screen_stack_;
  KeyReader keys_;
  Accept accept_;
  std::array<std::optional<Definition>, kProcedureCount + 1> definitions_;
  std::vector<Proc> activations_;
  std::int16_t action_ = 0;
  GlobalRecord global_record_;
  bool in_stop_box_ = false;
  std::vector<std::string> error_lines_;
};

}  // namespace sk
