#include "terminal/glyph_encoding.h"

#include "core/cp437.h"

namespace sk {
namespace {

// The nearest ASCII character to each glyph outside printable ASCII: 0x00-0x1F, then
// 0x80-0xFF (0x7F, the house, is '^'). Lines become + - | and =, blocks and shades # . : _ ",
// letters lose their accents.
constexpr std::string_view kLowStandIns = " oO*****#o#mfdd*><|!PS-|^v><L-^v";
constexpr std::string_view kHighStandIns =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--//!<>"
    ".:#|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#_##\""
    "aBGpSsutFOOd8fen"
    "=+><||/~o..vn2# ";
static_assert(kLowStandIns.size() == 0x20 && kHighStandIns.size() == 0x80);

// The VT100 line-drawing character nearest each glyph that has one: double lines as single
// ones. The half blocks have none: the set's scan lines (o p r s) look like them, but fonts
// lack those glyphs and show empty boxes, so the half blocks keep their ASCII stand-ins.
struct LineGlyph {
  char vt100;
  std::string_view cp437;
};
constexpr LineGlyph kLineGlyphs[] = {
    {'q', "\xC4\xCD"},
    {'x', "\xB3\xBA"},
    {'l', "\xDA\xC9\xD5\xD6"},
    {'k', "\xBF\xBB\xB8\xB7"},
    {'m', "\xC0\xC8\xD4\xD3"},
    {'j', "\xD9\xBC\xBE\xBD"},
    {'t', "\xC3\xCC\xC6\xC7"},
    {'u', "\xB4\xB9\xB5\xB6"},
    {'w', "\xC2\xCB\xD1\xD2"},
    {'v', "\xC1\xCA\xCF\xD0"},
    {'n', "\xC5\xCE\xD8\xD7"},
    {'a', "\xB0\xB1\xB2"},
    {'f', "\xF8"},
    {'g', "\xF1"},
    {'y', "\xF3"},
    {'z', "\xF2"},
    {'{', "\xE3"},
    {'}', "\x9C"},
    {'~', "\xF9\xFA\x07"},
    {'`', "\x04"},
};

// The character the terminal takes for VT100 graphics character `c`, when it has one that is
// printable ASCII.
std::optional<char> terminal_char(const std::string& pairs, char c) {
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
    if (pairs[i] == c && pairs[i + 1] >= 0x20 && pairs[i + 1] < 0x7F) return pairs[i + 1];
  return std::nullopt;
}

}  // namespace

GlyphEncoding::GlyphEncoding(const std::optional<LineDrawingSet>& line_drawing) : utf8_(false) {
  for (int b = 0; b < 256; ++b) {
    char c = static_cast<char>(b);
    if (b < 0x20) c = kLowStandIns[static_cast<std::size_t>(b)];
    if (b == 0x7F) c = '^';
    if (b >= 0x80) c = kHighStandIns[static_cast<std::size_t>(b - 0x80)];
    glyphs_[static_cast<std::size_t>(b)] = Glyph{c, false, c};
  }
  if (!line_drawing) return;
  enable_ = line_drawing->enable;
  enter_ = line_drawing->enter;
  leave_ = line_drawing->leave;
  for (const LineGlyph& g : kLineGlyphs)
    if (const auto c = terminal_char(line_drawing->pairs, g.vt100))
      for (char byte : g.cp437) {
        Glyph& glyph = glyphs_[static_cast<std::uint8_t>(byte)];
        glyph.byte = *c;
        glyph.line_set = true;
      }
}

std::string_view GlyphEncoding::unswitched_bytes(std::uint8_t ch, bool line_set) const {
  if (utf8_) return cp437::utf8(ch);
  const Glyph& g = glyphs_[ch];
  return {g.line_set && !line_set ? &g.stand_in : &g.byte, 1};
}

}  // namespace sk
