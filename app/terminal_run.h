// A run of the program on this terminal.
#pragma once

#include <optional>
#include <string>

#include "input/key_reader.h"
#include "platform/clock.h"

namespace sk {

struct TerminalRunConfig {
  std::optional<Date> date;
  bool mono = false;
  InputSettings input;
  std::optional<std::string> printer;  // none: the system print spooler
};

int run_on_terminal(const TerminalRunConfig& config);

}  // namespace sk
