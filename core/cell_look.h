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
  Indexed256,  // the nearest colours of the 256-colour cube and grey ramp, which themes leave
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

// Made at compile time where the mode is known then, as the renderer's tables are.
constexpr Drawn drawn(Cell cell, ColourMode mode) {
  Drawn d;
  d.ch = cell.ch;
  const int a = cell.attr;
  if (mode == ColourMode::Monochrome) {
    const int b = a & 0x77;
    // A monochrome display shows nothing of a cell with no foreground; a space in the normal
    // pen shows exactly that on any terminal, conceal or not.
    if (b == 0x00) return Drawn{' ', Pen{}};
    d.pen.underline = b == 0x01;
    d.pen.reverse = b == 0x70;
    d.pen.bold = (a & 0x08) != 0;
    d.pen.blink = (a & 0x80) != 0;
    return d;
  }
  d.pen.bg = static_cast<std::int8_t>((a >> 4) & 7);
  d.pen.blink = (a & 0x80) != 0;
  if (mode == ColourMode::Linux) {
    // The Linux console brightens the foreground through bold; its 90-97 also turn bold on
    // and leave it on, so bold is kept as a state of its own.
    d.pen.fg = static_cast<std::int8_t>(a & 7);
    d.pen.bold = (a & 0x08) != 0;
  } else {
    d.pen.fg = static_cast<std::int8_t>(a & 15);
  }
  return d;
}

// A blank shows no glyph (a space, or 0x00 drawn as one).
constexpr bool is_blank(const Drawn& d) { return d.ch == ' ' || d.ch == 0x00; }

// What the user sees of a cell, as one number: two cells look the same exactly when their
// keys are equal. A blank shows only its background, so its foreground and bold do not count,
// nor its blink, except on the Linux console, where blink brightens the background.
// Underline and reverse video show on a blank, and with them the whole pen counts. A blank's
// key has bit 31 set over its background + 1 (and bit 4 for a blink that shows); any other
// key is the glyph (0x00 as a space) in bits 16-23 over the pen in bits 0-13.
constexpr std::uint32_t look_key(const Drawn& d, ColourMode mode) {
  const Pen& p = d.pen;
  const bool blank = is_blank(d);
  if (blank && !p.underline && !p.reverse)
    return 1u << 31 | static_cast<std::uint32_t>(p.bg + 1) |
           (mode == ColourMode::Linux && p.blink ? 1u << 4 : 0u);
  return static_cast<std::uint32_t>(blank ? ' ' : d.ch) << 16 |
         static_cast<std::uint32_t>(p.fg + 1) | static_cast<std::uint32_t>(p.bg + 1) << 5 |
         (p.bold ? 1u << 10 : 0u) | (p.underline ? 1u << 11 : 0u) | (p.reverse ? 1u << 12 : 0u) |
         (p.blink ? 1u << 13 : 0u);
}
// The pen a look key holds: the whole pen, or for a blank what of it shows.
constexpr Pen pen_of_look(std::uint32_t key) {
  Pen p;
  if (key >> 31) {
    p.bg = static_cast<std::int8_t>(static_cast<int>(key & 15) - 1);
    p.blink = (key & 16) != 0;
    return p;
  }
  p.fg = static_cast<std::int8_t>(static_cast<int>(key & 31) - 1);
  p.bg = static_cast<std::int8_t>(static_cast<int>(key >> 5 & 15) - 1);
  p.bold = (key & 1u << 10) != 0;
  p.underline = (key & 1u << 11) != 0;
  p.reverse = (key & 1u << 12) != 0;
  p.blink = (key & 1u << 13) != 0;
  return p;
}
constexpr bool looks_same(const Drawn& a, const Drawn& b, ColourMode mode) {
  return look_key(a, mode) == look_key(b, mode);
}

}  // namespace sk
