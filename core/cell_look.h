// How a console cell looks on a display that draws with pens: the colour modes a display can
// have, the pen (one SGR state) and the glyph a cell becomes in each. The terminal renderer
// writes these looks as escape sequences, the HTML pages as styled spans.
#pragma once

#include <cstdint>

#include "core/console.h"

namespace sk {

// How attributes become display colours.
enum class ColourMode : std::uint8_t {
  Truecolor,   // the exact VGA palette as 24-bit colours
  Indexed16,   // the 16 ANSI colours, bright foregrounds as 90-97
  Linux,       // the Linux console: bright foregrounds through bold, 8 backgrounds
  Monochrome,  // the monochrome attributes as bold, underline and reverse video
};

// What one SGR state says about a cell. Colours are attribute colours (0-15), or -1 for the
// display's default.
struct Pen {
  std::int8_t fg = -1;
  std::int8_t bg = -1;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  bool blink = false;
  friend bool operator==(const Pen&, const Pen&) = default;
};

// What one console cell becomes in a given mode.
struct Drawn {
  std::uint8_t ch = ' ';
  Pen pen;
  friend bool operator==(const Drawn&, const Drawn&) = default;
};

Drawn drawn(Cell cell, ColourMode mode);

}  // namespace sk
