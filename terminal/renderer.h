// Turns the console model into the bytes that make a terminal show it. Pure: no I/O, no
// terminal queries; the renderer remembers what it last drew and writes only the rows that
// changed since, each with the cheapest sequence it finds among writing glyphs, repeating
// the last one (REP), erasing characters (ECH) or the line to either side (EL), cursor moves
// and pen changes; a frame that changes most of the screen may start from a clear screen in
// its commonest background instead. REP and ECH are used only where the terminal has them. In
// a window bigger than the console, the cells beyond it keep the terminal's default
// background: an erase that reaches them is made only in that background.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/cell_look.h"
#include "core/console.h"
#include "terminal/cursor_move.h"
#include "terminal/glyph_encoding.h"
#include "terminal/terminal_caps.h"

namespace sk {

class TerminalRenderer {
 public:
  explicit TerminalRenderer(ColourMode mode, TerminalCaps caps = {}, GlyphEncoding glyphs = {});
  ~TerminalRenderer();
  TerminalRenderer(TerminalRenderer&&) noexcept;

  ColourMode mode() const { return mode_; }
  // A new mode takes effect with a full repaint.
  void set_mode(ColourMode mode);
  const TerminalCaps& caps() const { return caps_; }
  // New capabilities take effect with a full repaint.
  void set_caps(TerminalCaps caps) {
    caps_ = caps;
    force_full_repaint();
  }
  const GlyphEncoding& glyphs() const { return encoding_; }
  // So does a new glyph encoding.
  void set_glyphs(GlyphEncoding glyphs);

  // The bytes that bring the terminal from the last frame drawn to this console; empty when
  // nothing the terminal shows would change. A monochrome console is drawn in Monochrome mode
  // whatever the mode set, since its attributes only make sense there.
  std::string render(const Console& console);

  // The terminal window's size, 80 x 25 until told otherwise. A new size takes effect with a
  // full repaint.
  void set_window(int cols, int rows);

  // Forget what the terminal shows: the next render clears it and draws every cell. For
  // resume, resize, and anything else that may have disturbed the screen.
  void force_full_repaint() { known_ = false; }

 private:
  class RowPlan;
  // Each glyph's bytes (up to four) as the glyph encoding has them, looked up the first time a
  // frame shows the glyph: a screen has few of the 256. A glyph of the line-drawing set is one
  // byte, written with the set switched in around its run.
  class Glyphs {
   public:
    struct Glyph {
      std::array<char, 4> bytes;
      std::uint8_t length;  // 0: not looked up yet
      bool line_set;
    };
    explicit Glyphs(const GlyphEncoding& encoding);
    // Glyph g of `encoding`, the one these were made for.
    const Glyph& operator()(std::uint8_t g, const GlyphEncoding& encoding) const {
      const Glyph& glyph = table_[g];
      return glyph.length ? glyph : look_up(g, encoding);
    }
    // The bytes that switch the line-drawing set in and out again.
    int switch_cost() const { return switch_cost_; }

   private:
    const Glyph& look_up(std::uint8_t g, const GlyphEncoding& encoding) const;
    mutable std::array<Glyph, 256> table_{};
    bool switches_ = false;  // the line-drawing set is switched in and out, not stood in for
    int switch_cost_ = 0;
  };

  using Keys = std::array<std::uint32_t, kRows * kCols>;
  // The frame to show, as each cell's look key (see look_key), with what the choice of a
  // clear screen needs: how many blanks of each look it has (by the key's low five bits), and
  // its first cell that is not a blank. The keys are left unset until a frame is built.
  struct Frame {
    Keys keys;
    std::array<int, 32> blanks{};
    int first_ink = -1;
  };
  // What the terminal holds (as look keys) and how it stands, as the frame is written; the
  // keys are unset until the first frame's clear screen sets them.
  struct Terminal {
    Keys keys;
    CursorPlace cursor;
    Pen pen;
    bool pen_known = false;
  };
  // The pen to clear the screen in, and how many cells the clear leaves as the frame has them.
  struct ClearChoice {
    Pen pen;
    int cells_right = 0;
  };

  void build(const Console& console, ColourMode mode);
  ClearChoice best_clear(const Terminal& term) const;
  // Writes the frame's bytes from `term` as it is at `out`, after clearing the screen first
  // when `clear`; returns the end.
  char* draw(Terminal& term, bool clear, char* out);

  ColourMode mode_;
  TerminalCaps caps_;
  GlyphEncoding encoding_;
  Glyphs glyphs_;
  ColourMode drawn_mode_ = ColourMode::Truecolor;  // the mode of the last frame
  bool wider_ = false;   // the window has columns beyond the console's: EL reaches them
  bool bigger_ = false;  // it has columns or rows beyond it: a clear screen reaches them
  bool known_ = false;   // false: the terminal's contents, pen and cursor are unknown
  Frame next_;
  Terminal term_;
  Cursor cursor_;  // the cursor as last shown to the user
  // Made when the first frame needs them, and kept: the row planner's room, and room for a
  // frame's bytes, and for them a second time when a frame is tried with and without a clear.
  std::unique_ptr<RowPlan> plan_;
  std::unique_ptr<char[]> bytes_, other_bytes_;
};

}  // namespace sk
