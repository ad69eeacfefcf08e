// The system's own boxes: the Ctrl-Break stop box, the printer-error prompt and the run-time
// error report. They are drawn straight onto the console over whatever the program shows, in
// the system's message colour, white on red, and belong to no screen of the program.
// SystemBox draws one and keeps what lay beneath it (the cells and the cursor) until it goes;
// the error report, which stays up until the program has ended, is drawn by draw_system_box.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/console.h"

namespace sk {

inline constexpr std::uint8_t kSystemColour = 0x4F;  // white on red

// How the system colour shows on a monochrome display.
enum class OnMonochrome : std::uint8_t {
  kReverse,  // reverse video (the stop box, the error report)
  kMapped,   // the monochrome mapping of the colour, as for the program's own screens
};

struct SystemBoxShape {
  int top = 1, left = 1, rows = 0, cols = 0;
  bool framed = true;   // a double-line frame around blanks; otherwise blanks only
  bool shadow = false;  // a one-cell drop shadow right and below, on a colour display
  OnMonochrome on_monochrome = OnMonochrome::kReverse;
};

// The attribute a system box is drawn in on this console.
std::uint8_t system_box_colour(const Console& console, OnMonochrome rule);

// Switches a blanked display on and draws the box; gives the attribute of its texts.
std::uint8_t draw_system_box(Console& console, const SystemBoxShape& shape);

// Characters in the attribute, at screen row and column (no transparent cells).
void put_system_text(Console& console, int row, int col, std::span<const std::uint8_t> chars,
                     std::uint8_t attr);
// UTF-8 text of code page 437 glyphs.
void put_system_text(Console& console, int row, int col, std::string_view glyphs,
                     std::uint8_t attr);

class SystemBox {
 public:
  // Saves the cells under the box (and its shadow) and the cursor, then draws it.
  SystemBox(Console& console, const SystemBoxShape& shape);
  // Puts back what lay beneath, unless an exception is ending the run: then the box stays on
  // the screen as the run's last picture.
  ~SystemBox();
  SystemBox(const SystemBox&) = delete;
  SystemBox& operator=(const SystemBox&) = delete;

  std::uint8_t attr() const { return attr_; }
  void put(int row, int col, std::string_view glyphs) {
    put_system_text(console_, row, col, glyphs, attr_);
  }
  // Puts back what lay beneath now.
  void close();

 private:
  Console& console_;
  CellBlock beneath_;
  Cursor cursor_;
  std::uint8_t attr_;
  int exceptions_at_start_;
  bool open_ = true;
};

}  // namespace sk
