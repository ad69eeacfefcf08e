/*
 * Runs the program as nested procedure calls from SKDEMO and turns the way it ends into an exit
 * code. The top of activations_ decides whose definition the statements read and change and who
 * owns a newly opened screen. Exceptions carry an early end from any depth up to run().
 */
#include "frame/runtime.h"

#include <new>

#include "screen/picture.h"
#include "screen/run_time_error.h"

namespace sk {

Runtime::Runtime(Platform& platform, RuntimeOptions options, const ProcedureSet& procedures)
    : platform_(platform),
      options_(std::move(options)),
      procedures_(procedures),
      screen_stack_(platform.console),
      keys_(platform, options_.input),
      accept_(screen_stack_, keys_) {
  keys_.set_break_handler([this] { stop_box(); });
  platform_.printer.set_while_waiting([this] { while_printer_waits(); });
}

// The callback holds this object's address, and the printer belongs to the platform, which is only
// referenced here.
Runtime::~Runtime() { platform_.printer.set_while_waiting({}); }

void Runtime::while_printer_waits() {
  platform_.keyboard.more_waiting();
  // Called for its break check alone; the stop box may throw ProgramExit from here, out through
  // the printer's wait.
  test(true);
  platform_.keyboard.wait();
}

int Runtime::run() {
  int code = 0;
  try {
    // Report bytes reach the printer untranslated; each report switches the mode itself.
    platform_.printer.set_raw(true);
    call(Proc::SKDEMO);
  } catch (const ProgramExit& e) {
    code = e.code;
  } catch (const RunTimeError& e) {
    report_error(e);
    return kRunTimeErrorExit;
  } catch (const std::bad_alloc&) {
    report_error(RunTimeError(error::kInsufficientMemory));
    return kRunTimeErrorExit;
  }
  end_program();
  return code;
}

void Runtime::end_program() {
  platform_.printer.set_raw(false);
  platform_.console.set_cursor(kRows, 1);
}

// When the body throws, the clean-up below it is skipped, so report_error() still finds the
// failing procedure on top of activations_ and its screens open.
void Runtime::call(Proc p) {
  const Procedure* procedure = procedures_.find(p);
  activations_.push_back(p);
  if (procedure && procedure->body) procedure->body(*this);
  // RETURN: close the screens the returning procedure opened, up to the first of another.
  while (screen_stack_.has_screen() && screen_stack_.current().owner == number(p))
    screen_stack_.close_current();
  activations_.pop_back();
}

Definition& Runtime::definition(Proc p) {
  // Procedure numbers start at 1, so slot 0 stays unused.
  std::optional<Definition>& copy = definitions_[static_cast<std::size_t>(number(p))];
  if (!copy) {
    const Procedure* procedure = procedures_.find(p);
    copy = procedure ? copy_of(procedure->definition) : Definition{};
  }
  return *copy;
}

void Runtime::open(Ref screen) {
  if (screen != kScreenHeaderRef)
    throw RunTimeError(error::kVirtualMemory, "OPEN names no screen header");
  screen_stack_.open(definition(), number(running()));
  // Keeps a key read before the screen opened from counting as its last key.
  keys_.set_last_key(0);
}

std::int32_t Runtime::today() { return date_value(platform_.clock.today()); }

bool Runtime::test(bool condition) {
  if (platform_.break_flag.take()) {
    platform_.trace.break_seen();
    stop_box();
  }
  return condition;
}

std::int32_t Runtime::local_long(Ref var) { return DefinitionReader(definition()).value(var); }

void Runtime::set_local_long(Ref var, std::int32_t v) {
  Definition& def = definition();
  const std::uint32_t at = DefinitionReader(def).long_storage(var);
  const auto u = static_cast<std::uint32_t>(v);
  // Low byte first: 0x01020304 is stored as 04 03 02 01.
  for (std::uint32_t i = 0; i < 4; ++i)
    def.data.at(at + i) = static_cast<std::uint8_t>(u >> (8 * i) & 0xFF);
}

std::span<std::uint8_t> Runtime::local_string(Ref var) {
  Definition& def = definition();
  const auto [at, n] = DefinitionReader(def).string_storage(var);
  // The span points into the run's own copy, so writing through it changes the variable; resizing
  // def.data would leave it dangling.
  return {def.data.data() + at, static_cast<std::size_t>(n)};
}

void ProcedureSet::add(Proc p, Procedure procedure) {
  table_[static_cast<std::size_t>(number(p))] = std::move(procedure);
}

const Procedure* ProcedureSet::find(Proc p) const {
  // An empty slot gives null, which call() treats as a procedure without code and definition() as
  // an empty definition.
  const std::optional<Procedure>& slot = table_[static_cast<std::size_t>(number(p))];
  return slot ? &*slot : nullptr;
}

}  // namespace sk
