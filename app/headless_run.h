// A whole run of the program on the headless console, driven by a key script. The program's
// own command line uses it, and so do the tests, in-process.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/run_config.h"
#include "core/clock.h"
#include "posix/byte_sink.h"
#include "scripted/step_source.h"

namespace sk {

struct HeadlessConfig : RunConfig {
  StepSource* steps = nullptr;  // the key script, taken a step at a time; none: no keys
  Date date{1992, 1, 5};
  std::string screens_dir;    // write DIR/NNNN.txt at each wait
  bool keep_screens = false;  // keep every dump in the result
  // The trace, written line by line as it happens; failure() says why the sink failed.
  ByteSink* trace = nullptr;
  std::function<std::string()> trace_failure;
  bool keep_trace = false;  // keep its lines in the result as well
};

struct HeadlessResult {
  int exit_code = 0;
  std::vector<std::string> screens;  // with keep_screens: the dump at each wait for a key
  std::string final_screen;          // the dump as the run ended
  std::vector<std::string> trace;    // with keep_trace: wait, key, beep and break lines
  std::vector<std::string> error_report;
  // The output whose write failed and ended the run (exit code 1), as "cannot write PATH: why".
  std::string output_error;
  // Why the rest of the key script could not be read, which ended the run (exit code 1).
  std::string script_error;
};

HeadlessResult run_headless(const HeadlessConfig& config);

}  // namespace sk
