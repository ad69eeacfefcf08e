// A headless run as the command line asks for it, in four steps: everything is checked before
// anything is written (the key script, the printer, every path), the outputs are opened (each
// to a temporary file beside it), the run is wired and run, and what came of it is reported,
// the outputs put in place.
#pragma once

#include <optional>
#include <string>

#include "app/command_line.h"
#include "devices/device_wait.h"
#include "input/key_reader.h"

namespace sk {

// What the command line and the settings ask of a run, terminal or headless.
struct RunRequest {
  const Options& options;
  InputSettings input;
  std::optional<std::string> printer;  // the destination, from the options or the settings
  bool printer_from_settings = false;
  std::string settings_path;
  std::chrono::seconds printer_timeout = kDefaultPrinterTimeLimit;
  std::optional<BlinkMode> blink = std::nullopt;  // the setting; a terminal run only
  // The colour-depth setting; a terminal run only.
  std::optional<ColourMode> colour_depth = std::nullopt;
};

// Gives the exit code; messages go to standard error.
int run_headless_command(const RunRequest& command);

}  // namespace sk
