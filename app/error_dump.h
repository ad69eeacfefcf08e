// The dump file of a run-time error report, in the user's state directory
// ($XDG_STATE_HOME/skdemo, else ~/.local/state/skdemo).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sk {

// Writes the report with a description of the machine into a new file of the state directory
// that only the user can read; gives the file's path, or why none was written.
std::string write_error_dump(const std::vector<std::string>& report);
// Where the dump files go; empty when neither variable is set.
std::filesystem::path error_dump_dir();

}  // namespace sk
