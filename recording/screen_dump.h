// The screen dump: the console as a plain UTF-8 text of 54 lines, glyphs, then attributes as
// hex, then cursor, border and display state. Tests compare dumps; people read them in diffs.
#pragma once

#include <string>

#include "core/console.h"

namespace sk {

std::string screen_dump(const Console& console);

}  // namespace sk
