// Running another program from a test without a shell in between, so that no argument is ever
// read as shell syntax: its standard output is collected, standard input is /dev/null.
#pragma once

#include <string>
#include <vector>

namespace sk::test {

struct ChildResult {
  bool started = false;  // false: the program could not be run at all (see output)
  int exit_code = -1;    // -1 when it ended by a signal
  int signal = 0;
  std::string output;  // standard output, and standard error when merged
};

// Runs argv[0] (a path, or a name looked up in PATH) with the given arguments and waits for it.
ChildResult run_child(const std::vector<std::string>& argv, bool merge_stderr = false);

// The full path of `name` in the directories of `path_list` (colon separated), or empty.
std::string find_in_path(const std::string& name, const std::string& path_list);

// `text` quoted for a POSIX shell: one word, nothing inside expanded.
std::string shell_quote(const std::string& text);

}  // namespace sk::test
