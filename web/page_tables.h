// The tables the page draws and types with, taken from the core so that the page holds no copy
// of its own: the glyph of each code page 437 byte, the VGA palette, and for every key of the
// PC keyboard (by the names of docs/keys.md) the BIOS key word plain, with Shift, with Ctrl and
// with Alt (0 where the PC gives no keystroke). As one JSON object:
//   {"glyphs": ["\u0000", "☺", ...], "palette": ["#000000", ...],
//    "keys": {"A": [7777, 7745, 7681, 7680], ...}}
#pragma once

#include <string>

namespace sk {

std::string page_tables_json();

}  // namespace sk
