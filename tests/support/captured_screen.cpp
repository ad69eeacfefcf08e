#include "tests/support/captured_screen.h"

#include <array>
#include <cstdio>
#include <optional>

namespace sk::test {
namespace {

// Indexed by attribute colour, so a position found here needs no pc_colour: 0x0000AA is at 1,
// blue.
constexpr std::array<unsigned, 16> kVga = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The colours of the 256-colour palette's cube and grey ramp that stand for the VGA ones.
constexpr std::array<unsigned, 16> kVga256 = {16,  19, 34, 37, 124, 127, 130, 248,
                                              240, 63, 83, 87, 203, 207, 227, 231};

// ANSI numbers red 1 and blue 4, attributes the other way round.
int pc_colour(int ansi) { return ((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2) | (ansi & 8); }

struct Colour {
  enum class Kind { Default, Indexed, Rgb } kind = Kind::Default;
  unsigned value = 0;
};

struct Pen {
  Colour fg, bg;
  bool bold = false, blink = false;
  bool other = false;  // underline, reverse and the like: nothing a colour attribute shows
};

// SGR parameters, ';' or ':' separated; an empty parameter is 0.
std::vector<unsigned> parameters(const std::string& text) {
  // Starting with one 0 makes the empty text of ESC[m a reset; 1;31 gives 1 and 31.
  std::vector<unsigned> out{0};
  for (char c : text) {
    if (c == ';' || c == ':')
      out.push_back(0);
    else
      out.back() = out.back() * 10 + static_cast<unsigned>(c - '0');
  }
  return out;
}

// Reads an extended colour (38/48 ;5;N or ;2;R;G;B) starting after the 38 or 48 at p[i].
Colour extended(const std::vector<unsigned>& p, std::size_t& i) {
  // Moves i to the last parameter it used, since the caller's loop steps past that one. For
  // 38;5;12 it gives index 12 and adds 2. With too few parameters i stays and the colour is
  // Default.
  Colour c;
  if (i + 2 < p.size() && p[i + 1] == 5) {
    c = {Colour::Kind::Indexed, p[i + 2]};
    i += 2;
  } else if (i + 4 < p.size() && p[i + 1] == 2) {
    c = {Colour::Kind::Rgb, (p[i + 2] << 16) | (p[i + 3] << 8) | p[i + 4]};
    i += 4;
  }
  return c;
}

void apply_sgr(Pen& pen, const std::string& text) {
  const std::vector<unsigned> p = parameters(text);
  for (std::size_t i = 0; i < p.size(); ++i) {
    const unsigned n = p[i];
    if (n == 0)
      pen = Pen{};
    else if (n == 1)
      pen.bold = true;
    else if (n == 22)
      pen.bold = false;
    else if (n == 5)
      pen.blink = true;
    else if (n == 25)
      pen.blink = false;
    else if (n >= 30 && n <= 37)
      pen.fg = {Colour::Kind::Indexed, n - 30};
    else if (n >= 90 && n <= 97)
      pen.fg = {Colour::Kind::Indexed, n - 90 + 8};
    else if (n == 39)
      pen.fg = {};
    else if (n >= 40 && n <= 47)
      pen.bg = {Colour::Kind::Indexed, n - 40};
    else if (n >= 100 && n <= 107)
      pen.bg = {Colour::Kind::Indexed, n - 100 + 8};
    else if (n == 49)
      pen.bg = {};
    else if (n == 38)
      pen.fg = extended(p, i);
    else if (n == 48)
      pen.bg = extended(p, i);
    else
      pen.other = true;
  }
}

// The attribute colour (0-15) a terminal colour stands for.
std::optional<int> attribute_colour(const Colour& c, std::string& why) {
  switch (c.kind) {
    case Colour::Kind::Default: why = "the terminal's default colour"; return std::nullopt;
    case Colour::Kind::Indexed:
      if (c.value < 16) return pc_colour(static_cast<int>(c.value));
      for (std::size_t i = 0; i < kVga256.size(); ++i)
        if (kVga256[i] == c.value) return static_cast<int>(i);
      why = "colour 38;5;" + std::to_string(c.value) + ", which stands for no VGA colour";
      return std::nullopt;
    case Colour::Kind::Rgb:
      for (std::size_t i = 0; i < kVga.size(); ++i)
        if (kVga[i] == c.value) return static_cast<int>(i);
      char hex[16];
      std::snprintf(hex, sizeof hex, "%06X", c.value);
      why = std::string("24-bit colour ") + hex + " outside the VGA palette";
      return std::nullopt;
  }
  return std::nullopt;
}

// Gives the attribute byte, or -1 with the reason in why. Bold red (31) on blue (44) is foreground
// 4 | 8 = 12 and background 1, hence 0x1C; blinking makes it 0x9C.
int attribute_of(const Pen& pen, std::string& why) {
  if (pen.other) {
    why = "an SGR attribute other than bold and blink";
    return -1;
  }
  auto fg = attribute_colour(pen.fg, why);
  auto bg = attribute_colour(pen.bg, why);
  if (!fg || !bg) return -1;
  // The background has three bits; the one above them is blink.
  if (*bg > 7) {
    why = "a bright background, which attributes do not have";
    return -1;
  }
  // The Linux console's bright foreground is bold over one of the 8 colours.
  if (pen.bold) {
    if (pen.fg.kind != Colour::Kind::Indexed || *fg > 7) {
      why = "bold over a colour that is already exact";
      return -1;
    }
    *fg |= 8;
  }
  return *fg | (*bg << 4) | (pen.blink ? 0x80 : 0);
}

std::size_t utf8_length(unsigned char lead) {
  return lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
}

std::string hex2(int v) {
  char s[16];
  std::snprintf(s, sizeof s, "%02X", v);
  return s;
}

}  // namespace

CapturedScreen::CapturedScreen(const std::string& capture, int rows, int cols)
    : rows_(rows), cols_(cols), cells_(static_cast<std::size_t>(rows * cols)) {
  // The pen lives outside the loop, because colours carry over line ends until another SGR changes
  // them.
  Pen pen;
  int row = 1, col = 1;
  for (std::size_t i = 0; i < capture.size() && row <= rows_;) {
    const char c = capture[i];
    if (c == '\n') {
      ++row;
      col = 1;
      ++i;
      continue;
    }
    if (c == '\x1b') {
      if (i + 1 < capture.size() && capture[i + 1] == '[') {
        // Parameters run up to a final byte from 0x40 to 0x7E, which is skipped with them whatever
        // it is. A sequence cut off by the end of the capture leaves end at the size, and the
        // outer loop stops.
        std::size_t end = i + 2;
        while (end < capture.size() && (capture[end] < 0x40 || capture[end] > 0x7E)) ++end;
        if (end < capture.size() && capture[end] == 'm') {
          apply_sgr(pen, capture.substr(i + 2, end - i - 2));
        } else if (problem_.empty()) {
          problem_ = "an escape sequence other than SGR in the capture";
        }
        i = end + 1;
        continue;
      }
      if (problem_.empty()) problem_ = "a lone ESC in the capture";
      ++i;
      continue;
    }
    const std::size_t n = utf8_length(static_cast<unsigned char>(c));
    // Characters past the last column still advance the count but are not stored.
    if (col <= cols_) {
      CapturedCell& cell = cells_[static_cast<std::size_t>((row - 1) * cols_ + col - 1)];
      cell.glyph = capture.substr(i, n);
      cell.shown = true;
      std::string why;
      cell.attr = attribute_of(pen, why);
      // A background may be known where the full attribute is not, as with a default foreground.
      // Shifted by 4 it lines up with bits 4 to 6 of an attribute.
      if (const auto bg = attribute_colour(pen.bg, why); bg && *bg < 8 && !pen.other)
        cell.background = *bg << 4;
      // A space shows no foreground, so its background is enough.
      const bool readable = cell.attr >= 0 || (cell.glyph == " " && cell.background >= 0);
      if (!readable && problem_.empty())
        problem_ = "row " + std::to_string(row) + " column " + std::to_string(col) + ": " + why;
    }
    ++col;
    i += n;
  }
}

const CapturedCell& CapturedScreen::cell(int row, int col) const {
  return cells_.at(static_cast<std::size_t>((row - 1) * cols_ + col - 1));
}

std::string screen_difference(const ScreenView& want, const CapturedScreen& got) {
  std::string out;
  int differing = 0;
  for (int r = 1; r <= got.rows(); ++r) {
    for (int c = 1; c <= got.cols(); ++c) {
      const std::string glyph = want.text(r, c, 1);
      const int attr = want.attr(r, c);
      const CapturedCell& cell = got.cell(r, c);
      if (cell.glyph == glyph && cell.attr == attr) continue;
      // A wanted blank also matches a cell the capture never reached, or a space on the same
      // background: 0x1F & 0x70 is 0x10, so foreground and blink are ignored.
      if (glyph == " " &&
          (!cell.shown || (cell.glyph == glyph && cell.background == (attr & 0x70))))
        continue;
      // Counts every differing cell but describes the first eight.
      if (++differing <= 8)
        out += "  row " + std::to_string(r) + " column " + std::to_string(c) + ": want '" + glyph +
               "' " + hex2(attr) + ", terminal shows '" + cell.glyph + "' " +
               (cell.attr < 0 ? std::string("??") : hex2(cell.attr)) + "\n";
    }
  }
  if (differing == 0) return {};
  out = std::to_string(differing) + " cells differ:\n" + out;
  for (int r = 1; r <= got.rows(); ++r) {
    std::string line;
    for (int c = 1; c <= got.cols(); ++c) line += got.cell(r, c).glyph;
    out += "  | " + line + "\n";
  }
  if (!got.problem().empty()) out += "  first unreadable cell: " + got.problem() + "\n";
  return out;
}

}  // namespace sk::test
