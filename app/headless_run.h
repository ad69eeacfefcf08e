// A whole run of the program on the headless console, driven by a key script. The program's
// own command line uses it, and so do the tests, in-process.
#pragma once

#include <string>
#include <vector>

#include "core/clock.h"
#include "core/presenter.h"
#include "core/printer.h"
#include "input/key_reader.h"
#include "scripted/key_script.h"

namespace sk {

struct HeadlessConfig {
  std::vector<ScriptStep> steps;
  Date date{1992, 1, 5};
  bool mono = false;
  InputSettings input;
  Printer* printer = nullptr;         // none: printed bytes are discarded
  std::string screens_dir;            // write DIR/NNNN.txt at each wait
  bool keep_screens = false;          // keep every dump in the result
  std::vector<Presenter*> recorders;  // also shown every wait and the end (a cast, HTML pages)
};

struct HeadlessResult {
  int exit_code = 0;
  std::vector<std::string> screens;  // with keep_screens: the dump at each wait for a key
  std::string final_screen;          // the dump as the run ended
  std::vector<std::string> trace;    // wait, key, beep and break lines
  std::vector<std::string> error_report;
  std::string screens_error;  // a dump file that could not be written
};

HeadlessResult run_headless(const HeadlessConfig& config);

}  // namespace sk
