// A terminal model (libvterm), 80 x 25 unless given another size, for tests that check what a
// stream of terminal bytes shows: every cell's glyph and look, the cursor, and lines scrolled off
// the top. Only tests linked with libvterm (vterm_tests in tests/CMakeLists.txt) include it.
#pragma once

#include <vterm.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/console.h"
#include "core/cp437.h"
#include "terminal/renderer.h"

namespace sk::test {

class VtermScreen {
 public:
  explicit VtermScreen(int rows = kRows, int cols = kCols) : vt_(vterm_new(rows, cols)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    callbacks_.sb_pushline = [](int, const VTermScreenCell*, void* self) {
      ++static_cast<VtermScreen*>(self)->scrolled_;
      return 1;
    };
    callbacks_.settermprop = [](VTermProp prop, VTermValue* value, void* self) {
      if (prop == VTERM_PROP_CURSORVISIBLE)
        static_cast<VtermScreen*>(self)->cursor_visible_ = value->boolean != 0;
      return 1;
    };
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
    feed("\x1b[?7l");  // autowrap off, as the terminal session sets it
  }
  ~VtermScreen() { vterm_free(vt_); }
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  VTermScreenCell cell(int row, int col) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &c);
    return c;
  }
  Cursor cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return Cursor{pos.row + 1, pos.col + 1,
                  cursor_visible_ ? CursorShape::Normal : CursorShape::Hidden};
  }
  int scrolled() const { return scrolled_; }

  // The terminal's pen now, as a cell written with it holds it.
  VTermScreenCell pen_cell() const {
    VTermState* state = vterm_obtain_state(vt_);
    VTermScreenCell c{};
    VTermValue v{};
    vterm_state_get_penattr(state, VTERM_ATTR_BOLD, &v);
    c.attrs.bold = v.boolean ? 1 : 0;
    vterm_state_get_penattr(state, VTERM_ATTR_UNDERLINE, &v);
    c.attrs.underline = v.number & 3;
    vterm_state_get_penattr(state, VTERM_ATTR_REVERSE, &v);
    c.attrs.reverse = v.boolean ? 1 : 0;
    vterm_state_get_penattr(state, VTERM_ATTR_BLINK, &v);
    c.attrs.blink = v.boolean ? 1 : 0;
    vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &v);
    c.fg = v.color;
    vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &v);
    c.bg = v.color;
    return c;
  }

 private:
  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  int scrolled_ = 0;
  bool cursor_visible_ = true;
};

// What the user sees in one cell: its glyph, colours (0xRRGGBB, an ANSI index, or -1 for the
// terminal's default) and video attributes.
struct Seen {
  std::uint32_t glyph = U' ';
  std::int64_t fg = -1, bg = -1;
  bool bold = false, underline = false, reverse = false, blink = false;
  friend bool operator==(const Seen&, const Seen&) = default;
};

inline std::string describe(const Seen& s) {
  char buf[120];
  std::snprintf(buf, sizeof buf, "U+%04X fg %llx bg %llx%s%s%s%s", s.glyph,
                static_cast<long long>(s.fg), static_cast<long long>(s.bg), s.bold ? " bold" : "",
                s.underline ? " underline" : "", s.reverse ? " reverse" : "",
                s.blink ? " blink" : "");
  return buf;
}

inline std::int64_t colour_of(const VTermColor& c) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&c) || VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
  return c.rgb.red << 16 | c.rgb.green << 8 | c.rgb.blue;
}

inline Seen seen(const VTermScreenCell& c) {
  Seen s;
  s.glyph = c.chars[0] == 0 ? U' ' : c.chars[0];
  s.fg = colour_of(c.fg);
  s.bg = colour_of(c.bg);
  s.bold = c.attrs.bold;
  s.underline = c.attrs.underline != 0;
  s.reverse = c.attrs.reverse;
  s.blink = c.attrs.blink;
  return s;
}

inline constexpr std::array<std::uint32_t, 16> kVgaRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The colour of the 256-colour palette nearest each VGA colour, by hand: its cube's levels are
// 0, 95, 135, 175, 215 and 255, its grey ramp 8, 18, ..., 238.
inline constexpr std::array<int, 16> kVga256 = {16,  19, 34, 37, 124, 127, 130, 248,
                                                240, 63, 83, 87, 203, 207, 227, 231};

// The ANSI palette index of an attribute colour: blue and red change places.
inline int ansi(int colour) {
  return (colour & 8) | ((colour & 1) << 2) | (colour & 2) | ((colour & 4) >> 2);
}

// What a cell should look like, written down from the attribute rules independently of the
// renderer's own tables.
inline Seen expected(Cell cell, ColourMode mode) {
  Seen s;
  s.glyph = static_cast<std::uint32_t>(cp437::glyph(cell.ch));
  const int fg = cell.attr & 15, bg = (cell.attr >> 4) & 7;
  s.blink = (cell.attr & 0x80) != 0;
  switch (mode) {
    case ColourMode::Truecolor:
      s.fg = kVgaRgb[static_cast<std::size_t>(fg)];
      s.bg = kVgaRgb[static_cast<std::size_t>(bg)];
      break;
    case ColourMode::Indexed256:
      s.fg = kVga256[static_cast<std::size_t>(fg)];
      s.bg = kVga256[static_cast<std::size_t>(bg)];
      break;
    case ColourMode::Indexed16:
      s.fg = ansi(fg);
      s.bg = ansi(bg);
      break;
    case ColourMode::Linux:
      s.fg = ansi(fg & 7);
      s.bg = ansi(bg);
      s.bold = (fg & 8) != 0;
      break;
    case ColourMode::Monochrome: {
      const int base = cell.attr & 0x77;
      if (base == 0) return Seen{};  // nothing shows
      s.bold = (cell.attr & 0x08) != 0;
      s.underline = base == 0x01;
      s.reverse = base == 0x70;
      break;
    }
  }
  return s;
}

// Whether a cell that should look like `want` does, to the user. A blank (a space without
// underline or reverse video) shows only its background, and on the Linux console also its
// blink, which brightens the background there; everything else must be exact.
inline bool looks_alike(const Seen& want, const Seen& got, ColourMode mode) {
  if (want == got) return true;
  const bool plain_blank = want.glyph == U' ' && !want.underline && !want.reverse;
  if (!plain_blank) return false;
  return got.glyph == U' ' && got.bg == want.bg && !got.underline && !got.reverse &&
         (mode != ColourMode::Linux || got.blink == want.blink);
}

}  // namespace sk::test
