// The SGR sequence that changes the terminal's pen from one state to another: either the
// attributes that differ, or a reset followed by the whole new pen, whichever is shorter. The
// reset is written as an empty first parameter ("CSI ; 44 m"), which every terminal reads as
// 0. The renderer asks for the cost of many changes while it plans a frame, and writes few.
#pragma once

#include <string>

#include "core/cell_look.h"

namespace sk {

// Bytes of the shortest change from `from` (unknown when !from_known) to `to`; 0 when equal.
int pen_change_cost(const Pen& from, bool from_known, const Pen& to, ColourMode mode);
// Appends that change.
void append_pen_change(std::string& out, const Pen& from, bool from_known, const Pen& to,
                       ColourMode mode);

}  // namespace sk
