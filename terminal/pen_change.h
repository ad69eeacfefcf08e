// The SGR sequence that changes the terminal's pen from one state to another: either the
// attributes that differ, or a reset followed by the whole new pen, whichever is shorter. The
// reset is written as an empty first parameter ("CSI ; 44 m"), which every terminal reads as
// 0. The renderer asks for the cost of many changes while it plans a frame, and writes few.
#pragma once

#include "core/cell_look.h"

namespace sk {

// Bytes of the shortest change from `from` (unknown when !from_known) to `to`; 0 when equal.
int pen_change_cost(const Pen& from, bool from_known, const Pen& to, ColourMode mode);
// Writes that change at `out`, which has room for kPenChangeRoom bytes; returns the end. It
// may leave scratch bytes past the end, for what follows to overwrite: each parameter is
// copied whole from a table of kParamRoom bytes a parameter.
char* write_pen_change(char* out, const Pen& from, bool from_known, const Pen& to, ColourMode mode);
inline constexpr int kMaxPenChange = 45;  // a reset to both colours in 24 bits and every mode
inline constexpr int kParamRoom = 20;
inline constexpr int kPenChangeRoom = kMaxPenChange + kParamRoom;

}  // namespace sk
