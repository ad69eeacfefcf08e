/*
 * Draws boxes straight onto the console and puts back what they covered. One attribute is worked
 * out from the display type and the shape, then serves the frame, the blanks and the texts. A
 * SystemBox copies the covered cells and the cursor before it draws, and close() writes that copy
 * back once, whether called directly or from the destructor.
 */
#include "screen/system_box.h"

#include <exception>
#include <vector>

#include "core/cp437.h"
#include "screen/colour.h"

namespace sk {
namespace {

constexpr std::uint8_t kShadowColour = 0x08;  // dark grey on black
constexpr std::uint8_t kReverseVideo = 0x70;

// Code page 437 double lines.
constexpr std::uint8_t kTopLeft = 0xC9, kTopRight = 0xBB, kBottomLeft = 0xC8, kBottomRight = 0xBC,
                       kHorizontal = 0xCD, kVertical = 0xBA;

// Needs cols of at least 1, since front() and back() require an element; at 1 the right character
// replaces the left.
std::vector<std::uint8_t> line(int cols, std::uint8_t left, std::uint8_t middle,
                               std::uint8_t right) {
  std::vector<std::uint8_t> row(static_cast<std::size_t>(cols), middle);
  row.front() = left;
  row.back() = right;
  return row;
}

// A box of 5 rows and 20 columns at row 3, column 10 with a shadow saves rows 3 to 8 and columns
// 10 to 30.
CellBlock read_beneath(const Console& console, const SystemBoxShape& s) {
  const int extra = s.shadow ? 1 : 0;
  return console.read(s.top, s.left, s.rows + extra, s.cols + extra);
}

}  // namespace

std::uint8_t system_box_colour(const Console& console, OnMonochrome rule) {
  if (!console.monochrome()) return kSystemColour;
  return rule == OnMonochrome::kMapped ? monochrome(kSystemColour) : kReverseVideo;
}

std::uint8_t draw_system_box(Console& console, const SystemBoxShape& s) {
  console.set_display(true);
  const std::uint8_t attr = system_box_colour(console, s.on_monochrome);
  if (!s.framed) {
    console.clear(s.top, s.left, s.rows, s.cols, attr);
    return attr;
  }
  const int bottom = s.top + s.rows - 1;
  console.write_text(s.top, s.left, line(s.cols, kTopLeft, kHorizontal, kTopRight), attr, false);
  for (int r = s.top + 1; r < bottom; ++r)
    console.write_text(r, s.left, line(s.cols, kVertical, ' ', kVertical), attr, false);
  console.write_text(bottom, s.left, line(s.cols, kBottomLeft, kHorizontal, kBottomRight), attr,
                     false);
  // The shadow keeps the characters it falls on; a monochrome display shows none.
  if (s.shadow && !console.monochrome()) {
    // For that same box this darkens column 30 in rows 4 to 8, corner included; the row below then
    // needs only columns 11 to 29.
    for (int r = s.top + 1; r <= bottom + 1; ++r)
      console.recolour(r, s.left + s.cols, 1, kShadowColour);
    console.recolour(bottom + 1, s.left + 1, s.cols - 1, kShadowColour);
  }
  return attr;
}

void put_system_text(Console& console, int row, int col, std::span<const std::uint8_t> chars,
                     std::uint8_t attr) {
  console.write_text(row, col, chars, attr, false);
}

void put_system_text(Console& console, int row, int col, std::string_view glyphs,
                     std::uint8_t attr) {
  put_system_text(console, row, col, cp437::encode(glyphs), attr);
}

// Members are initialised in the order the class declares them, so beneath_ and cursor_ must stay
// declared before attr_, whose initialiser draws the box.
SystemBox::SystemBox(Console& console, const SystemBoxShape& shape)
    : console_(console),
      beneath_(read_beneath(console, shape)),
      cursor_(console.cursor()),
      attr_(draw_system_box(console, shape)),
      exceptions_at_start_(std::uncaught_exceptions()) {}

SystemBox::~SystemBox() {
  // Comparing counts, not testing for zero, lets a box made while another exception is already
  // unwinding still close normally.
  if (std::uncaught_exceptions() == exceptions_at_start_) close();
}

void SystemBox::close() {
  if (!open_) return;
  // Cleared first, so the destructor after an explicit close() does not paint the old cells over
  // newer output.
  open_ = false;
  console_.restore(beneath_);
  console_.set_cursor_state(cursor_);
}

}  // namespace sk
