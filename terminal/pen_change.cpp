#include "terminal/pen_change.h"

#include <string_view>

#include "core/vga_palette.h"

namespace sk {
namespace {

// Attribute colours number blue 1, red 4; ANSI colours the other way round.
int ansi_index(int colour) { return ((colour & 1) << 2) | (colour & 2) | ((colour & 4) >> 2); }

char* write_number(char* out, int n) {
  if (n >= 100) *out++ = static_cast<char>('0' + n / 100);
  if (n >= 10) *out++ = static_cast<char>('0' + n / 10 % 10);
  *out++ = static_cast<char>('0' + n % 10);
  return out;
}

char* write_text(char* out, std::string_view text) {
  for (const char c : text) *out++ = c;
  return out;
}

int digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

// The parameter that sets a colour (-1: the default), and its length.
char* write_colour(char* out, int colour, bool background, ColourMode mode) {
  if (colour < 0) return write_text(out, background ? "49" : "39");
  if (mode == ColourMode::Truecolor) {
    const Rgb& c = kVgaPalette[static_cast<std::size_t>(colour)];
    out = write_text(out, background ? "48;2;" : "38;2;");
    out = write_number(out, c.r);
    *out++ = ';';
    out = write_number(out, c.g);
    *out++ = ';';
    return write_number(out, c.b);
  }
  return write_number(out, (background ? 40 : (colour & 8) ? 90 : 30) + ansi_index(colour & 7));
}

int colour_length(int colour, ColourMode mode) {
  if (colour < 0 || mode != ColourMode::Truecolor) return 2;
  const Rgb& c = kVgaPalette[static_cast<std::size_t>(colour)];
  return 5 + digits(c.r) + 1 + digits(c.g) + 1 + digits(c.b);
}

// Parameter bytes, separators included, of the fields of `to` that differ from `from`.
int changed_length(const Pen& from, const Pen& to, ColourMode mode) {
  int length = 0, count = 0;
  auto add = [&](int n) {
    length += n;
    ++count;
  };
  if (from.fg != to.fg) add(colour_length(to.fg, mode));
  if (from.bg != to.bg) add(colour_length(to.bg, mode));
  if (from.bold != to.bold) add(to.bold ? 1 : 2);
  if (from.underline != to.underline) add(to.underline ? 1 : 2);
  if (from.reverse != to.reverse) add(to.reverse ? 1 : 2);
  if (from.blink != to.blink) add(to.blink ? 1 : 2);
  return count == 0 ? 0 : length + count - 1;
}

char* write_changed(char* out, const Pen& from, const Pen& to, ColourMode mode) {
  bool first = true;
  auto sep = [&] {
    if (!first) *out++ = ';';
    first = false;
  };
  if (from.fg != to.fg) sep(), out = write_colour(out, to.fg, false, mode);
  if (from.bg != to.bg) sep(), out = write_colour(out, to.bg, true, mode);
  if (from.bold != to.bold) sep(), out = write_text(out, to.bold ? "1" : "22");
  if (from.underline != to.underline) sep(), out = write_text(out, to.underline ? "4" : "24");
  if (from.reverse != to.reverse) sep(), out = write_text(out, to.reverse ? "7" : "27");
  if (from.blink != to.blink) sep(), out = write_text(out, to.blink ? "5" : "25");
  return out;
}

// Whether the reset form is the one to write; `diff` and `fresh` are parameter lengths.
bool reset_is_shorter(bool from_known, int diff, int fresh) {
  const int reset = fresh == 0 ? 0 : 1 + fresh;
  return !from_known || reset < diff;
}

}  // namespace

int pen_change_cost(const Pen& from, bool from_known, const Pen& to, ColourMode mode) {
  if (from_known && from == to) return 0;
  const int fresh = changed_length(Pen{}, to, mode);
  const int diff = from_known ? changed_length(from, to, mode) : 0;
  return 3 + (reset_is_shorter(from_known, diff, fresh) ? (fresh == 0 ? 0 : 1 + fresh) : diff);
}

char* write_pen_change(char* out, const Pen& from, bool from_known, const Pen& to,
                       ColourMode mode) {
  if (from_known && from == to) return out;
  const int fresh = changed_length(Pen{}, to, mode);
  const int diff = from_known ? changed_length(from, to, mode) : 0;
  *out++ = '\x1b';
  *out++ = '[';
  if (reset_is_shorter(from_known, diff, fresh)) {
    if (fresh != 0) {
      *out++ = ';';
      out = write_changed(out, Pen{}, to, mode);
    }
  } else {
    out = write_changed(out, from, to, mode);
  }
  *out++ = 'm';
  return out;
}

}  // namespace sk
