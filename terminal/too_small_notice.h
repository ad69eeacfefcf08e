// What a terminal smaller than the console shows instead of it: a short notice, centred, in
// the terminal's own colours, broken into lines that fit however narrow the terminal is. It
// says too how to go on and how to leave: the session ignores every key meanwhile but Esc
// and Ctrl-C, which quit.
#pragma once

#include <string>

namespace sk {

// The bytes that clear a terminal of `cols` x `rows` cells and show the notice.
std::string too_small_notice(int cols, int rows);

}  // namespace sk
