// The tight bound on the bytes of one frame: the least any encoder needs to bring a terminal
// from what it holds to the next frame, with the renderer's operations and terminal model,
// found by an exact search rather than the renderer's quick one.
//
// The terminal model is the renderer's: autowrap off and raw output; a cell shows its look
// (blanks only their background, see looks_same); an erase (ECH, EL, ED) is written only in a
// pen without underline, reverse or blink and leaves blanks in the pen's background, or in
// the default one on a terminal without background colour erase; REP repeats the glyph just
// written, in the same pen, within the row, where the terminal has it for that glyph.
//
// A frame is an optional clear (an SGR to a pen, then ED 2), required when the terminal's
// contents are unknown, then every row that has cells to change, top to bottom, then the move
// to the cursor and a show or hide where the renderer writes one. Each row is written left
// to right: a cursor move into the row (any of CUP, VPA, CUD/CUU, LF, reverse index, CNL/CPL,
// with CR, BS, CHA, CUF/CUB along the row), optionally an erase of the line (EL 2) or of its
// start (EL 1) there, then, cell by cell: a glyph, REP of the glyph before, ECH (the cursor
// staying), EL to the end of the line (the cells after it then blank until written over),
// a step forward over cells that already look right (CUF, CHA or CR and CUF), and an SGR
// before any of them. The search is a dynamic programme over each row's cells, its states
// the pen set, whether an erase to the end of the line lies ahead, and whether REP may
// follow; rows are chained through every cursor position and pen a row can end with. Pens
// are those the frame's cells have, those the terminal holds, and their variants with only
// what a blank shows changed; the clear is tried in each of the commonest backgrounds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/cell_look.h"
#include "core/console.h"
#include "terminal/terminal_caps.h"

namespace sk::bench {

// What the terminal holds and how it stands before a frame.
struct TerminalState {
  bool known = false;  // false: its contents, pen and cursor are unknown (a full repaint)
  std::array<std::uint32_t, kRows * kCols> keys{};  // look keys of what it shows
  int row = 0, col = 1;                             // the cursor; row 0 when unknown
  bool exact = false;                               // false after a glyph in the last column
  Pen pen;
  CursorShape shape = CursorShape::Hidden;  // as last shown
};

// The least bytes of the frame that makes the terminal show `console` (drawn in `mode`, or in
// Monochrome for a monochrome console), without the synchronized-output brackets.
std::size_t tight_bound(const TerminalState& from, const Console& console, ColourMode mode,
                        TerminalCaps caps);

// The look keys of what the terminal should show for `console`.
std::array<std::uint32_t, kRows * kCols> frame_keys(const Console& console, ColourMode mode);

}  // namespace sk::bench
