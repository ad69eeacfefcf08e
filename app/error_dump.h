// The dump file of a run-time error report, in the user's state directory
// ($XDG_STATE_HOME/skdemo, else ~/.local/state/skdemo), and the system's version text.
#pragma once

#include <string>
#include <vector>

namespace sk {

// Writes the report with a description of the machine; gives the file's path, or empty.
std::string write_error_dump(const std::vector<std::string>& report);
std::string version_text();

}  // namespace sk
