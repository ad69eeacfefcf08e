/*
 * Reads the console cell by cell twice, first for glyphs and then for attributes, and ends with
 * the state lines. With 25 rows that makes 25 + 1 + 25 + 3 = 54 lines.
 */
#include "recording/screen_dump.h"

#include <cstdio>

#include "core/cp437.h"

namespace sk {

std::string screen_dump(const Console& console) {
  std::string out;
  // Only a starting size; the string still grows if the text needs more.
  out.reserve(kRows * kCols * 4);
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) out += cp437::utf8(console.cell(r, c).ch);
    out += '\n';
  }
  out += "--\n";
  static const char* const kHex = "0123456789ABCDEF";
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      const std::uint8_t a = console.attr_at(r, c);
      // High digit first, background before foreground: 0x1E is written as 1E.
      out += kHex[a >> 4];
      out += kHex[a & 0x0F];
    }
    out += '\n';
  }
  const Cursor& cur = console.cursor();
  char line[64];
  std::snprintf(line, sizeof line, "cursor %d %d %s\n", cur.row, cur.col,
                cur.shape == CursorShape::Hidden ? "hidden" : "normal");
  out += line;
  std::snprintf(line, sizeof line, "border %d\n", console.border());
  out += line;
  out += console.display_on() ? "display on\n" : "display off\n";
  return out;
}

}  // namespace sk
