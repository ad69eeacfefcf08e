// Turns the console model into the bytes that make a terminal show it. Pure: no I/O, no
// terminal queries; the renderer remembers what it last drew and writes only the rows that
// changed since, each with the cheapest sequence it finds among writing glyphs, repeating
// the last one (REP), erasing characters (ECH) or the line to either side (EL), cursor moves
// and pen changes; a frame that changes most of the screen may start from a clear screen in
// its commonest background instead. REP and ECH are used only where the terminal has them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/cell_look.h"
#include "core/console.h"
#include "terminal/cursor_move.h"
#include "terminal/terminal_caps.h"

namespace sk {

class TerminalRenderer {
 public:
  explicit TerminalRenderer(ColourMode mode, TerminalCaps caps = {});
  ~TerminalRenderer();
  TerminalRenderer(TerminalRenderer&&) noexcept;

  ColourMode mode() const { return mode_; }
  // A new mode takes effect with a full repaint.
  void set_mode(ColourMode mode);
  const TerminalCaps& caps() const { return caps_; }

  // The bytes that bring the terminal from the last frame drawn to this console; empty when
  // nothing the terminal shows would change. A monochrome console is drawn in Monochrome mode
  // whatever the mode set, since its attributes only make sense there.
  std::string render(const Console& console);

  // Forget what the terminal shows: the next render clears it and draws every cell. For
  // resume, resize, and anything else that may have disturbed the screen.
  void force_full_repaint() { known_ = false; }

  // The bytes that put one cell's glyph on the terminal. Every glyph is written through here.
  static std::string_view glyph_bytes(const Drawn& cell);

 private:
  class RowPlan;

  // The frame to show: each cell's look, and its look key (see look_key).
  struct Frame {
    std::array<Drawn, kRows * kCols> cells;
    std::array<std::uint32_t, kRows * kCols> keys;
  };
  // What the terminal holds (as look keys) and how it stands, as the frame is written.
  struct Terminal {
    std::array<std::uint32_t, kRows * kCols> keys{};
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
  // The frame's bytes from `term` as it is, after clearing the screen first when `clear`.
  std::string draw(Terminal& term, bool clear);

  ColourMode mode_;
  TerminalCaps caps_;
  ColourMode drawn_mode_ = ColourMode::Truecolor;  // the mode of the last frame
  bool known_ = false;  // false: the terminal's contents, pen and cursor are unknown
  Frame next_;
  // Each attribute's look in the mode drawn, and whether that look hides the glyph.
  std::array<Drawn, 256> by_attr_{};
  std::array<bool, 256> hides_glyph_{};
  ColourMode table_mode_ = ColourMode::Truecolor;
  bool table_ready_ = false;
  Terminal term_;
  Cursor cursor_;                  // the cursor as last shown to the user
  std::unique_ptr<RowPlan> plan_;  // kept from row to row, for its room
};

}  // namespace sk
