// What a terminal smaller than the console shows instead of it: a short notice, centred, in
// the terminal's own colours, broken into lines that fit however narrow the terminal is. It
// says too that keys are ignored meanwhile, as the session ignores them.
#pragma once

#include <string>

namespace sk {

// The bytes that clear a terminal of `cols` x `rows` cells and show the notice.
std::string too_small_notice(int cols, int rows);

}  // namespace sk
