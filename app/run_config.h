// What every run of the program is given, on this terminal or headless: the display, the
// input settings, the printer and the recorders that watch the same screens as the user (an
// asciicast, HTML pages). Each kind of run adds its own part.
#pragma once

#include <vector>

#include "core/presenter.h"
#include "core/printer.h"
#include "input/key_reader.h"

namespace sk {

struct RunConfig {
  bool mono = false;
  InputSettings input;
  Printer* printer = nullptr;         // none: a headless run drops printouts, a terminal run spools
  std::vector<Presenter*> recorders;  // shown every wait, refresh and the end of the run
};

}  // namespace sk
