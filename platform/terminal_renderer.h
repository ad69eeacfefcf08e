// Turns the console model into the bytes that make a terminal show it. Pure: no I/O, no
// terminal queries; the renderer remembers what it last drew and writes only the cells that
// changed since, with the shortest cursor moves and colour changes it can find.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/console.h"

namespace sk {

// How attributes become terminal colours.
enum class ColourMode : std::uint8_t {
  Truecolor,   // the exact VGA palette as 24-bit colours
  Indexed16,   // the 16 ANSI colours, bright foregrounds as 90-97
  Linux,       // the Linux console: bright foregrounds through bold, 8 backgrounds
  Monochrome,  // the monochrome attributes as bold, underline and reverse video
};

class TerminalRenderer {
 public:
  explicit TerminalRenderer(ColourMode mode) : mode_(mode) {}

  ColourMode mode() const { return mode_; }
  // A new mode takes effect with a full repaint.
  void set_mode(ColourMode mode);

  // The bytes that bring the terminal from the last frame drawn to this console; empty when
  // nothing the terminal shows would change. A monochrome console is drawn in Monochrome mode
  // whatever the mode set, since its attributes only make sense there.
  std::string render(const Console& console);

  // Forget what the terminal shows: the next render clears it and draws every cell. For
  // resume, resize, and anything else that may have disturbed the screen.
  void force_full_repaint() { known_ = false; }

  // A terminal pen: what one SGR state says about a cell. Colours are attribute colours
  // (0-15), or -1 for the terminal's default.
  struct Pen {
    std::int8_t fg = -1;
    std::int8_t bg = -1;
    bool bold = false;
    bool underline = false;
    bool reverse = false;
    bool blink = false;
    friend bool operator==(const Pen&, const Pen&) = default;
  };

  // What one console cell becomes on the terminal in a given mode.
  struct Drawn {
    std::uint8_t ch = ' ';
    Pen pen;
    friend bool operator==(const Drawn&, const Drawn&) = default;
  };
  static Drawn drawn(Cell cell, ColourMode mode);

 private:
  using Frame = std::array<Drawn, kRows * kCols>;

  void move_to(std::string& out, int row, int col, const Frame& frame) const;
  void set_pen(std::string& out, const Pen& pen);
  void put_cell(std::string& out, const Drawn& cell);

  ColourMode mode_;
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
