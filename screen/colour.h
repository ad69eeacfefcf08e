// Colour rules of the console: the monochrome mapping and the forced colour.
#pragma once

#include <cstdint>

#include "screen/definition.h"

namespace sk {

// The attribute a monochrome display shows for a colour attribute.
std::uint8_t monochrome(std::uint8_t a);

// FORCE_COLOUR's state: while it is on, every colour a screen operation derives is replaced.
struct ForcedColour {
  bool on = false;
  std::uint8_t attr = 0x07;
  bool border_on = false;
  int border = 0;

  std::uint8_t force(std::uint8_t c) const { return on ? attr : c; }
  std::uint8_t force_selected(std::uint8_t c) const { return on ? reversed(attr) : c; }
};

}  // namespace sk
