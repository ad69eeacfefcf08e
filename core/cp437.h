// Code page 437: the console's character set. Every byte has one glyph; 0x00 is drawn as a
// space, 0x01-0x1F and 0x7F as their graphic glyphs, 0xFF as a no-break space.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk::cp437 {

char32_t glyph(std::uint8_t byte);
// The glyph as UTF-8.
std::string_view utf8(std::uint8_t byte);
// The byte whose glyph is c; U+0000 is the byte 0x00 (a transparent cell in pool texts).
std::optional<std::uint8_t> byte_of(char32_t c);
// UTF-8 text to bytes; throws std::invalid_argument naming a character with no byte.
std::vector<std::uint8_t> encode(std::string_view text);
// Bytes to UTF-8, each byte as its glyph (0x00 as U+0000).
std::string decode(const std::vector<std::uint8_t>& bytes);

}  // namespace sk::cp437
