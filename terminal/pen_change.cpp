#include "terminal/pen_change.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "core/vga_palette.h"

namespace sk {
namespace {

// The SGR parameter of every attribute's every value, made once per mode: colours (by colour
// + 1, -1 being the default) as foreground and background, and on and off for bold,
// underline, reverse and blink.
struct Param {
  std::array<char, 20> text{};
  int size = 0;
};
struct Params {
  std::array<std::array<Param, 17>, 2> colour;  // [background][colour + 1]
  std::array<std::array<Param, 2>, 4> flag;     // [bold, underline, reverse, blink][on]
  explicit Params(ColourMode mode) {
    for (int background = 0; background < 2; ++background)
      for (int c = -1; c < 16; ++c) {
        Param& p = colour[static_cast<std::size_t>(background)][static_cast<std::size_t>(c + 1)];
        if (c < 0) {
          p.size = std::snprintf(p.text.data(), p.text.size(), background ? "49" : "39");
        } else if (mode == ColourMode::Truecolor) {
          const Rgb& rgb = kVgaPalette[static_cast<std::size_t>(c)];
          p.size = std::snprintf(p.text.data(), p.text.size(), "%s;2;%d;%d;%d",
                                 background ? "48" : "38", rgb.r, rgb.g, rgb.b);
        } else {
          // Attribute colours number blue 1, red 4; ANSI colours the other way round.
          const int ansi = ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2);
          p.size = std::snprintf(p.text.data(), p.text.size(), "%d",
                                 (background ? 40
                                  : (c & 8)  ? 90
                                             : 30) +
                                     ansi);
        }
      }
    const char* on[] = {"1", "4", "7", "5"};
    const char* off[] = {"22", "24", "27", "25"};
    for (std::size_t f = 0; f < 4; ++f) {
      flag[f][0].size = std::snprintf(flag[f][0].text.data(), flag[f][0].text.size(), "%s", off[f]);
      flag[f][1].size = std::snprintf(flag[f][1].text.data(), flag[f][1].text.size(), "%s", on[f]);
    }
  }
};

// Each mode's table is made the first time the mode is drawn.
const Params& params(ColourMode mode) {
  switch (mode) {
    case ColourMode::Truecolor: {
      static const Params p(ColourMode::Truecolor);
      return p;
    }
    case ColourMode::Indexed16: {
      static const Params p(ColourMode::Indexed16);
      return p;
    }
    case ColourMode::Linux: {
      static const Params p(ColourMode::Linux);
      return p;
    }
    case ColourMode::Monochrome: break;
  }
  static const Params p(ColourMode::Monochrome);
  return p;
}

// The parameters that change `from` into `to`, in order, at most six.
struct Changed {
  std::array<const Param*, 6> params;
  int count = 0;
  int length = 0;  // their bytes, separators included
};

Changed changed(const Pen& from, const Pen& to, ColourMode mode) {
  const Params& table = params(mode);
  Changed c;
  auto add = [&](const Param& p) {
    c.params[static_cast<std::size_t>(c.count++)] = &p;
    c.length += p.size;
  };
  if (from.fg != to.fg) add(table.colour[0][static_cast<std::size_t>(to.fg + 1)]);
  if (from.bg != to.bg) add(table.colour[1][static_cast<std::size_t>(to.bg + 1)]);
  const bool a[] = {from.bold, from.underline, from.reverse, from.blink};
  const bool b[] = {to.bold, to.underline, to.reverse, to.blink};
  for (std::size_t f = 0; f < 4; ++f)
    if (a[f] != b[f]) add(table.flag[f][b[f] ? 1 : 0]);
  if (c.count > 1) c.length += c.count - 1;
  return c;
}

// Whether the reset form is the one to write; `diff` and `fresh` are parameter lengths.
bool reset_is_shorter(bool from_known, int diff, int fresh) {
  const int reset = fresh == 0 ? 0 : 1 + fresh;
  return !from_known || reset < diff;
}

}  // namespace

int pen_change_cost(const Pen& from, bool from_known, const Pen& to, ColourMode mode) {
  if (from_known && from == to) return 0;
  const int fresh = changed(Pen{}, to, mode).length;
  const int diff = from_known ? changed(from, to, mode).length : 0;
  return 3 + (reset_is_shorter(from_known, diff, fresh) ? (fresh == 0 ? 0 : 1 + fresh) : diff);
}

char* write_pen_change(char* out, const Pen& from, bool from_known, const Pen& to,
                       ColourMode mode) {
  if (from_known && from == to) return out;
  const Changed fresh = changed(Pen{}, to, mode);
  const Changed diff = from_known ? changed(from, to, mode) : Changed{};
  *out++ = '\x1b';
  *out++ = '[';
  const bool reset = reset_is_shorter(from_known, diff.length, fresh.length);
  const Changed& chosen = reset ? fresh : diff;
  if (reset && fresh.count > 0) *out++ = ';';
  for (int i = 0; i < chosen.count; ++i) {
    if (i > 0) *out++ = ';';
    const Param& p = *chosen.params[static_cast<std::size_t>(i)];
    for (int k = 0; k < p.size; ++k) *out++ = p.text[static_cast<std::size_t>(k)];
  }
  *out++ = 'm';
  return out;
}

}  // namespace sk
