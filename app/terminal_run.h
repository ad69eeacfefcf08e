// A run of the program on this terminal.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "core/clock.h"
#include "input/key_reader.h"
#include "scripted/tour_keyboard.h"
#include "terminal/program_blink.h"

namespace sk {

class ProcedureSet;

struct TerminalRunConfig {
  std::optional<Date> date;
  bool mono = false;
  BlinkMode blink = BlinkMode::Auto;
  InputSettings input;
  std::optional<std::string> printer;        // none: the system print spooler
  std::optional<TourSteps> tour;             // played until the user presses a key
  double pace = 3;                           // seconds the tour holds each screen
  std::ostream* cast = nullptr;              // the run recorded here as an asciicast
  const ProcedureSet* procedures = nullptr;  // none: the demo's; test programs bring their own
};

int run_on_terminal(const TerminalRunConfig& config);

}  // namespace sk
