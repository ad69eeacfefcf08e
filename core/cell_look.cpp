#include "core/cell_look.h"

namespace sk {

Drawn drawn(Cell cell, ColourMode mode) {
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

}  // namespace sk
