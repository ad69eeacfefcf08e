/*
 * Draws frames as coded texts from the top down, with double_frame() adding the top line and
 * leaving the rest to frame_below_top(), and draws single-glyph runs for shadows.
 */
#include "demo/collection_frames.h"

#include <string>

namespace sk::frame_lines {
namespace {

// The width counts both end glyphs: 10 columns give two ends and 8 fills.
std::string line(const char* first, const char* fill, const char* last, int width) {
  return first + frame_text::repeat(fill, width - 2) + last;
}

// The side line over rows first..last; a single row is stored without a group.
void sides(DefinitionBuilder& b, int first, int last, int left, int width) {
  // Adjacent separators, or one right under the top, leave no side rows between them.
  if (last < first) return;
  const Ref group = last > first ? b.group(first, left, last - first + 1) : kNoRef;
  b.text(first, left, "║" + frame_text::gap(width - 2) + "║", true, group);
}

}  // namespace

void frame_below_top(DefinitionBuilder& b, int top, int left, int bottom, int right,
                     std::initializer_list<int> separators) {
  const int width = right - left + 1;
  // The first row not yet drawn: with top 1, bottom 10 and a separator at 5, the sides cover 2..4
  // and 6..9. Separators must rise for this to hold.
  int from = top + 1;
  for (int r : separators) {
    sides(b, from, r - 1, left, width);
    b.text(r, left, line("╟", "─", "╢", width), true);
    from = r + 1;
  }
  sides(b, from, bottom - 1, left, width);
  b.text(bottom, left, line("╚", "═", "╝", width), true);
}

void double_frame(DefinitionBuilder& b, int top, int left, int bottom, int right,
                  std::initializer_list<int> separators) {
  b.text(top, left, line("╔", "═", "╗", right - left + 1), true);
  frame_below_top(b, top, left, bottom, right, separators);
}

void column(DefinitionBuilder& b, int row, int col, int rows, const char* glyph) {
  b.text(row, col, glyph, false, b.group(row, col, rows));
}

void row(DefinitionBuilder& b, int r, int col, int cols, const char* glyph) {
  b.text(r, col, frame_text::repeat(glyph, cols), true);
}

}  // namespace sk::frame_lines
