/*
 * Writes the JSON straight into one string, in three passes whose loops put a comma before each
 * element but the first. In the glyph and palette arrays the position is the byte value or colour
 * index.
 */
#include "web/page_tables.h"

#include <cstdio>

#include "core/cp437.h"
#include "core/pc_keyboard.h"
#include "core/vga_palette.h"
#include "recording/json_string.h"

namespace sk {
std::string page_tables_json() {
  std::string out = "{\"glyphs\":[";
  for (int b = 0; b < 256; ++b) {
    if (b > 0) out += ',';
    out += json_string(cp437::utf8(static_cast<std::uint8_t>(b)));
  }
  out += "],\"palette\":[";
  for (std::size_t i = 0; i < kVgaPalette.size(); ++i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s\"#%02x%02x%02x\"", i > 0 ? "," : "", kVgaPalette[i].r,
                  kVgaPalette[i].g, kVgaPalette[i].b);
    out += buf;
  }
  out += "],\"keys\":{";
  // This order is the order of the words in a key's array. Level 0 must stay first, because the
  // comma test below takes it as the start.
  static constexpr std::uint8_t kLevels[] = {0, shift::kLeftShift, shift::kCtrl, shift::kAlt};
  for (int k = 0; k < kPcKeyCount; ++k) {
    const auto key = static_cast<PcKey>(k);
    if (k > 0) out += ',';
    out += json_string(pc_key_name(key));
    out += ":[";
    for (const std::uint8_t level : kLevels) {
      const std::optional<KeyStroke> stroke = pc_keystroke(key, level);
      if (level != 0) out += ',';
      out += std::to_string(stroke ? stroke->word : 0);
    }
    out += ']';
  }
  out += "}}";
  return out;
}

}  // namespace sk
