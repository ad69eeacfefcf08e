// The program's own text on its standard output and standard error, written whole with
// write(2): no C++ streams, whose set-up every run would pay for before its first frame.
#pragma once

#include <string>
#include <string_view>

namespace sk {

// Writes all of `text` to standard output; on failure, gives why (strerror of the write's
// errno, or "short write") and false.
bool write_standard_output(std::string_view text, std::string& why);
// Writes `line` and a newline to standard error. Nothing is left to tell of a failure there.
void write_error_line(std::string_view line);

}  // namespace sk
