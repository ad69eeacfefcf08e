// A whole run of the program on the headless console, driven by a key script. The program's
// own command line uses it, and so do the tests, in-process.
#pragma once

#include <string>
#include <vector>

#include "app/run_config.h"
#include "core/clock.h"
#include "scripted/key_script.h"

namespace sk {

struct HeadlessConfig : RunConfig {
  std::vector<ScriptStep> steps;
  Date date{1992, 1, 5};
  std::string screens_dir;    // write DIR/NNNN.txt at each wait
  bool keep_screens = false;  // keep every dump in the result
};

struct HeadlessResult {
  int exit_code = 0;
  std::vector<std::string> screens;  // with keep_screens: the dump at each wait for a key
  std::string final_screen;          // the dump as the run ended
  std::vector<std::string> trace;    // wait, key, beep and break lines
  std::vector<std::string> error_report;
  // The output whose write failed and ended the run (exit code 1), as "cannot write PATH: why".
  std::string output_error;
};

HeadlessResult run_headless(const HeadlessConfig& config);

}  // namespace sk
