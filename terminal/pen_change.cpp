#include "terminal/pen_change.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/vga_palette.h"

namespace sk {
namespace {

// The SGR parameter of every attribute's every value in one mode: colours (by colour + 1, -1
// being the default) as foreground and background, and on and off for bold, underline,
// reverse and blink. Made when the program is compiled.
struct Param {
  std::array<char, kParamRoom> text{};
  int size = 0;
  constexpr Param() = default;
  constexpr Param(std::string_view s) { append(s); }
  constexpr void append(std::string_view s) {
    for (const char c : s) text[static_cast<std::size_t>(size++)] = c;
  }
  constexpr void append(int n) {
    if (n >= 100) text[static_cast<std::size_t>(size++)] = static_cast<char>('0' + n / 100);
    if (n >= 10) text[static_cast<std::size_t>(size++)] = static_cast<char>('0' + n / 10 % 10);
    text[static_cast<std::size_t>(size++)] = static_cast<char>('0' + n % 10);
  }
};

// The index of the colour of the 256-colour palette's cube (16-231: levels 0, 95, 135, 175,
// 215, 255) or grey ramp (232-255: 8, 18, ..., 238) nearest to `c`; never one of the first 16,
// which themes change.
constexpr int nearest_256(const Rgb& c) {
  constexpr int kLevels[] = {0, 95, 135, 175, 215, 255};
  int best = 16, best_distance = 1 << 30;
  for (int i = 16; i < 256; ++i) {
    const int k = i - 16;
    const int r = i < 232 ? kLevels[k / 36] : 8 + 10 * (i - 232);
    const int g = i < 232 ? kLevels[k / 6 % 6] : r;
    const int b = i < 232 ? kLevels[k % 6] : r;
    const int d = (r - c.r) * (r - c.r) + (g - c.g) * (g - c.g) + (b - c.b) * (b - c.b);
    if (d < best_distance) best = i, best_distance = d;
  }
  return best;
}

struct Params {
  std::array<std::array<Param, 17>, 2> colour;  // [background][colour + 1]
  std::array<std::array<Param, 2>, 4> flag;     // [bold, underline, reverse, blink][on]
  constexpr explicit Params(ColourMode mode) {
    for (int background = 0; background < 2; ++background)
      for (int c = -1; c < 16; ++c) {
        Param& p = colour[static_cast<std::size_t>(background)][static_cast<std::size_t>(c + 1)];
        if (c < 0) {
          p.append(background ? "49" : "39");
        } else if (mode == ColourMode::Truecolor || mode == ColourMode::Indexed256) {
          const Rgb& rgb = kVgaPalette[static_cast<std::size_t>(c)];
          p.append(background ? "48" : "38");
          if (mode == ColourMode::Indexed256) {
            p.append(";5;");
            p.append(nearest_256(rgb));
          } else {
            p.append(";2;");
            p.append(rgb.r);
            p.append(";");
            p.append(rgb.g);
            p.append(";");
            p.append(rgb.b);
          }
        } else {
          // Attribute colours number blue 1, red 4; ANSI colours the other way round.
          const int ansi = ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2);
          p.append((background ? 40 : (c & 8) ? 90 : 30) + ansi);
        }
      }
    constexpr std::string_view on[] = {"1", "4", "7", "5"};
    constexpr std::string_view off[] = {"22", "24", "27", "25"};
    for (std::size_t f = 0; f < 4; ++f) {
      flag[f][0] = Param(off[f]);
      flag[f][1] = Param(on[f]);
    }
  }
};

constexpr Params kTruecolor(ColourMode::Truecolor), kIndexed256(ColourMode::Indexed256),
    kIndexed16(ColourMode::Indexed16), kLinux(ColourMode::Linux);

static_assert(nearest_256({0x00, 0x00, 0xAA}) == 19 && nearest_256({0xAA, 0x55, 0x00}) == 130 &&
              nearest_256({0xAA, 0xAA, 0xAA}) == 248);

const Params& params(ColourMode mode) {
  switch (mode) {
    case ColourMode::Truecolor: return kTruecolor;
    case ColourMode::Indexed256: return kIndexed256;
    case ColourMode::Indexed16: return kIndexed16;
    case ColourMode::Linux: return kLinux;
    case ColourMode::Monochrome: break;
  }
  // Monochrome pens have no colours but the default ones.
  return kIndexed16;
}

// The planner costs many changes, so costing keeps just the colours' parameter lengths, and
// the flags as four bytes of 0 or 1 (bold, underline, reverse, blink, as Pen lays them out):
// a flag's "on" is one digit, its "off" two.
static_assert(offsetof(Pen, blink) == offsetof(Pen, bold) + 3 && sizeof(bool) == 1);
struct Lengths {
  std::array<std::array<std::uint8_t, 17>, 2> colour{};  // [background][colour + 1]
  constexpr explicit Lengths(const Params& p) {
    for (std::size_t b = 0; b < 2; ++b)
      for (std::size_t c = 0; c < 17; ++c)
        colour[b][c] = static_cast<std::uint8_t>(p.colour[b][c].size);
  }
};
static_assert([] {
  for (const auto& f : kIndexed16.flag)  // alike in every mode
    if (f[1].size != 1 || f[0].size != 2) return false;
  return true;
}());

constexpr Lengths kTruecolorLengths(kTruecolor), kIndexed256Lengths(kIndexed256),
    kIndexed16Lengths(kIndexed16), kLinuxLengths(kLinux);

const Lengths& lengths_of(ColourMode mode) {
  switch (mode) {
    case ColourMode::Truecolor: return kTruecolorLengths;
    case ColourMode::Indexed256: return kIndexed256Lengths;
    case ColourMode::Indexed16: return kIndexed16Lengths;
    case ColourMode::Linux: return kLinuxLengths;
    case ColourMode::Monochrome: break;
  }
  return kIndexed16Lengths;
}

std::uint32_t flags(const Pen& p) {
  std::uint32_t f;
  std::memcpy(&f, &p.bold, sizeof f);
  return f;
}

// How many of four 0-or-1 bytes are 1.
int ones(std::uint32_t bytes) { return static_cast<int>(bytes * 0x01010101u >> 24); }

// The bytes of the parameters that change `from` into `to`, separators included.
int changed_length(const Pen& from, const Pen& to, const Lengths& table) {
  const std::uint32_t differ = flags(from) ^ flags(to);
  const bool fg = from.fg != to.fg, bg = from.bg != to.bg;
  const int count = ones(differ) + fg + bg;
  const int length = ones(differ) + ones(differ & ~flags(to)) +
                     (fg ? table.colour[0][static_cast<std::size_t>(to.fg + 1)] : 0) +
                     (bg ? table.colour[1][static_cast<std::size_t>(to.bg + 1)] : 0);
  return count > 1 ? length + count - 1 : length;
}

// Whether the reset form is the one to write; `diff` and `fresh` are parameter lengths.
bool reset_is_shorter(bool from_known, int diff, int fresh) {
  const int reset = fresh == 0 ? 0 : 1 + fresh;
  return !from_known || reset < diff;
}

}  // namespace

int pen_change_cost(const Pen& from, bool from_known, const Pen& to, ColourMode mode) {
  if (from_known && from == to) return 0;
  const Lengths& table = lengths_of(mode);
  const int fresh = changed_length(Pen{}, to, table);
  const int diff = from_known ? changed_length(from, to, table) : 0;
  return 3 + (reset_is_shorter(from_known, diff, fresh) ? (fresh == 0 ? 0 : 1 + fresh) : diff);
}

char* write_pen_change(char* out, const Pen& from, bool from_known, const Pen& to,
                       ColourMode mode) {
  if (from_known && from == to) return out;
  const Lengths& lengths = lengths_of(mode);
  const bool reset =
      reset_is_shorter(from_known, from_known ? changed_length(from, to, lengths) : 0,
                       changed_length(Pen{}, to, lengths));
  const Pen base = reset ? Pen{} : from;
  const Params& table = params(mode);
  *out++ = '\x1b';
  *out++ = '[';
  // The reset is an empty first parameter, so after it every parameter has its separator.
  bool separate = reset;
  auto add = [&](const Param& p) {
    if (separate) *out++ = ';';
    separate = true;
    // Copied whole, the room allowing, and the end kept at its own length.
    std::memcpy(out, p.text.data(), p.text.size());
    out += p.size;
  };
  if (base.fg != to.fg) add(table.colour[0][static_cast<std::size_t>(to.fg + 1)]);
  if (base.bg != to.bg) add(table.colour[1][static_cast<std::size_t>(to.bg + 1)]);
  const bool a[] = {base.bold, base.underline, base.reverse, base.blink};
  const bool b[] = {to.bold, to.underline, to.reverse, to.blink};
  for (std::size_t f = 0; f < 4; ++f)
    if (a[f] != b[f]) add(table.flag[f][b[f] ? 1 : 0]);
  *out++ = 'm';
  return out;
}

}  // namespace sk
