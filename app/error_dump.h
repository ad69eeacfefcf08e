// The dump file of a run-time error report, in the user's state directory
// ($XDG_STATE_HOME/skdemo, else ~/.local/state/skdemo), the system's version text, and the
// runtime options every run of the program starts from.
#pragma once

#include <string>
#include <vector>

#include "frame/runtime.h"

namespace sk {

// Writes the report with a description of the machine; gives the file's path, or empty.
std::string write_error_dump(const std::vector<std::string>& report);
std::string version_text();
RuntimeOptions program_runtime_options(const InputSettings& input);

}  // namespace sk
