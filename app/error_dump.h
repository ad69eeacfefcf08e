// The dump file of a run-time error report, in the user's state directory
// ($XDG_STATE_HOME/skdemo, else ~/.local/state/skdemo), the system's version text, and the
// runtime options every run of the program starts from.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "frame/runtime.h"

namespace sk {

// Writes the report with a description of the machine into a new file of the state directory
// that only the user can read; gives the file's path, or why none was written.
std::string write_error_dump(const std::vector<std::string>& report);
// Where the dump files go; empty when neither variable is set.
std::filesystem::path error_dump_dir();
std::string version_text();
RuntimeOptions program_runtime_options(const InputSettings& input);

}  // namespace sk
