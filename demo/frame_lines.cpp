/*
 * Draws frames given by a corner and a size, and drop shadows given by their rows and columns. A
 * frame without a gap is left to frame_texts(); one with a gap in its top edge is written here,
 * its top line as two texts. Separators come last in both cases, on rows the side lines already
 * cover, so they must stay after the sides.
 */
#include "demo/frame_lines.h"

#include <stdexcept>
#include <string>

#include "demo/frame_texts.h"

namespace sk {
namespace {

const FrameGlyphs& glyphs(LineStyle s) { return s == LineStyle::kDouble ? kDoubleFrame : kSingleFrame; }

// The ends of a separator line join the frame's sides: ╟ ╢ (single on double), ╠ ╣, ├ ┤, ╞ ╡.
std::pair<const char*, const char*> separator_ends(LineStyle frame, LineStyle line) {
  if (frame == LineStyle::kDouble) return line == LineStyle::kSingle ? std::pair{"╟", "╢"} : std::pair{"╠", "╣"};
  return line == LineStyle::kSingle ? std::pair{"├", "┤"} : std::pair{"╞", "╡"};
}

}  // namespace

void add_frame(DefinitionBuilder& b, const FrameSpec& f) {
  // Three rows leave at least one for the side lines, whose group is rows - 2 high.
  if (f.rows < 3 || f.cols < 2) throw std::invalid_argument("a frame needs three rows and two columns");
  const FrameGlyphs& g = glyphs(f.style);
  const std::string horizontal(g.horizontal);
  const int inner = f.cols - 2;
  // The last column of the frame itself: left 1 and 10 columns give 10.
  const int right = f.left + f.cols - 1;
  if (f.gap_cols > 0) {
    const int gap_end = f.gap_col + f.gap_cols;  // first column after the gap
    // The gap may reach up to the right corner: gap_end equal to right leaves that corner alone as
    // the second text. With left 1, right 10 and three gap columns from 4, the texts cover 1..3
    // and 7..10.
    if (f.gap_col <= f.left || gap_end > right) throw std::invalid_argument("the gap must lie inside the top edge");
    b.text(f.top, f.left, std::string(g.top_left) + frame_text::repeat(horizontal, f.gap_col - f.left - 1), true);
    b.text(f.top, gap_end, frame_text::repeat(horizontal, right - gap_end) + std::string(g.top_right), true);
    // One group covers every row between top and bottom, separator rows included.
    const Ref sides = b.group(f.top + 1, f.left, f.rows - 2);
    b.text(f.top + 1, f.left, std::string(g.vertical) + frame_text::gap(inner) + std::string(g.vertical), true,
           sides);
    b.text(f.top + f.rows - 1, f.left,
           std::string(g.bottom_left) + frame_text::repeat(horizontal, inner) + std::string(g.bottom_right), true);
  } else {
    frame_texts(b, g, f.top, f.left, f.rows, f.cols);
  }
  const auto [sep_left, sep_right] = separator_ends(f.style, f.separator_style);
  // Separator rows are counted like f.top, not from the frame's top edge.
  for (int row : f.separators)
    b.text(row, f.left,
           sep_left + frame_text::repeat(glyphs(f.separator_style).horizontal, inner) + sep_right, true);
}

void add_drop_shadow(DefinitionBuilder& b, const ShadowSpec& s) {
  const Ref side = b.group(s.side_top, s.side_col, s.side_bottom - s.side_top + 1);
  b.text(s.side_top, s.side_col, "█", false, side);
  // Runs too short to gain from coding are stored as they are.
  const auto half_blocks = [&](int from, int to) {
    const int n = to - from + 1;
    b.text(s.base_row, from, frame_text::repeat("▀", n), n >= 4);
  };
  // The second text starts on the split column itself; a split at or before base_left, such as 0,
  // gives one text.
  if (s.base_split > s.base_left) {
    half_blocks(s.base_left, s.base_split - 1);
    half_blocks(s.base_split, s.base_right);
  } else {
    half_blocks(s.base_left, s.base_right);
  }
}

}  // namespace sk
