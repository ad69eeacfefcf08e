// The files a run reads and writes, checked together before anything runs: two options that
// name one file (the same file where it exists, the same normalised path where not), an
// output that is also an input, and a file the screens directory would replace, are usage
// errors naming both options; and every output must be one the program can make. Devices and
// FIFOs (/dev/null, a terminal) are streams, not files: any number of options may name one.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sk {

struct Options;

struct PathUse {
  enum class Kind { kInput, kOutput, kPrinter, kScreensDir };
  std::string option;  // as the user knows it: "--screen", "the settings file"
  std::string path;
  Kind kind = Kind::kOutput;
};

// The first clash among the uses, as a message naming both.
std::optional<std::string> path_clash(const std::vector<PathUse>& uses);

// Why an output (a file, or with kScreensDir a directory made when missing) could not be
// written at its path, checked without making anything.
std::optional<std::string> output_place_error(const PathUse& use);

// Every path the options name (key file, outputs, a printer file), the printer setting's file
// and the settings file when it exists.
std::vector<PathUse> path_uses(const Options& options, const std::optional<std::string>& printer,
                               bool printer_from_settings, const std::string& settings_path);
// The first clash, or the first output that cannot be made, among them.
std::optional<std::string> path_problem(const std::vector<PathUse>& uses);

// Whether a file name is one that a run's screens directory holds (NNNN.txt, NNNN.html,
// index.html).
bool is_screens_file_name(const std::string& name);

}  // namespace sk
