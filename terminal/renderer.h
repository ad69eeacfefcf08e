// Turns the console model into the bytes that make a terminal show it. Pure: no I/O, no
// terminal queries; the renderer remembers what it last drew and writes only the cells that
// changed since, with the shortest cursor moves and colour changes it can find.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "core/cell_look.h"
#include "core/console.h"
#include "terminal/glyph_encoding.h"

namespace sk {

class TerminalRenderer {
 public:
  explicit TerminalRenderer(ColourMode mode, GlyphEncoding glyphs = {})
      : mode_(mode), glyphs_(std::move(glyphs)) {}

  ColourMode mode() const { return mode_; }
  // A new mode takes effect with a full repaint.
  void set_mode(ColourMode mode);
  const GlyphEncoding& glyphs() const { return glyphs_; }
  // So does a new glyph encoding.
  void set_glyphs(GlyphEncoding glyphs);

  // The bytes that bring the terminal from the last frame drawn to this console; empty when
  // nothing the terminal shows would change. A monochrome console is drawn in Monochrome mode
  // whatever the mode set, since its attributes only make sense there.
  std::string render(const Console& console);

  // Forget what the terminal shows: the next render clears it and draws every cell. For
  // resume, resize, and anything else that may have disturbed the screen.
  void force_full_repaint() { known_ = false; }

 private:
  using Frame = std::array<Drawn, kRows * kCols>;

  void move_to(std::string& out, int row, int col, const Frame& frame) const;
  void set_pen(std::string& out, const Pen& pen);
  void put_cell(std::string& out, const Drawn& cell);

  ColourMode mode_;
  GlyphEncoding glyphs_;
  ColourMode drawn_mode_ = ColourMode::Truecolor;  // the mode of the last frame
  bool known_ = false;  // false: the terminal's contents, pen and cursor are unknown
  Frame frame_{};
  // The terminal cursor. After a glyph in the last column the column is not exact (a
  // terminal may hold a pending wrap there), so only absolute or carriage-return moves follow.
  int row_ = 1;
  int col_ = 1;
  bool col_exact_ = false;
  Pen pen_;
  bool pen_known_ = false;
  Cursor cursor_;  // the cursor as last shown to the user
};

}  // namespace sk
