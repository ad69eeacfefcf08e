/*
 * Maps a colour attribute to one of four monochrome ones, then puts its intensity and blink bits
 * back.
 */
#include "screen/colour.h"

namespace sk {

std::uint8_t monochrome(std::uint8_t a) {
  const std::uint8_t b = a & 0x77;
  const int fg = b & 0x07, bg = b >> 4;
  std::uint8_t m;
  // Tested first, so bright blue on black stays 0x09.
  if (b == 0x01) {
    m = 0x01;
  } else if (a & 0x08) {
    // Intensity is tested before equal colours: 0x11 becomes 0x00, but 0x19 becomes 0x0F.
    m = (a >> 4 & 0x07) == 7 ? 0x70 : 0x07;
  } else if (fg == bg) {
    m = 0x00;
  } else if (bg == 7) {
    m = 0x70;
  } else {
    m = fg != 0 ? 0x07 : 0x70;
  }
  return static_cast<std::uint8_t>(m | (a & 0x88));
}

}  // namespace sk
