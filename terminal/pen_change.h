// The SGR sequence that changes the terminal's pen from one state to another: either the
// attributes that differ, or a reset followed by the whole new pen, whichever is shorter. The
// reset is written as an empty first parameter ("CSI ; 44 m"), which every terminal reads as
// 0. The renderer asks for the cost of many changes while it plans a frame, and writes few.
#pragma once

#include "core/cell_look.h"

namespace sk {

// Bytes of the shortest change from `from` (unknown when !from_known) to `to`; 0 when equal.
int pen_change_cost(const Pen& from, bool from_known, const Pen& to, ColourMode mode);
// Writes that change at `out`, which has room for kMaxPenChange bytes; returns the end.
char* write_pen_change(char* out, const Pen& from, bool from_known, const Pen& to, ColourMode mode);
inline constexpr int kMaxPenChange = 45;  // a reset to both colours in 24 bits and every mode

}  // namespace sk
