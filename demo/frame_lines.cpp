#include "demo/frame_lines.h"

#include <stdexcept>
#include <string>

namespace sk {
namespace {

struct Glyphs {
  const char* horizontal;
  const char* vertical;
  const char* top_left;
  const char* top_right;
  const char* bottom_left;
  const char* bottom_right;
};

constexpr Glyphs kDouble{"═", "║", "╔", "╗", "╚", "╝"};
constexpr Glyphs kSingle{"─", "│", "┌", "┐", "└", "┘"};

const Glyphs& glyphs(LineStyle s) { return s == LineStyle::kDouble ? kDouble : kSingle; }

// The ends of a separator line join the frame's sides: ╟ ╢ (single on double), ╠ ╣, ├ ┤, ╞ ╡.
std::pair<const char*, const char*> separator_ends(LineStyle frame, LineStyle line) {
  if (frame == LineStyle::kDouble) return line == LineStyle::kSingle ? std::pair{"╟", "╢"} : std::pair{"╠", "╣"};
  return line == LineStyle::kSingle ? std::pair{"├", "┤"} : std::pair{"╞", "╡"};
}

std::string line(const char* left, const char* middle, int inner, const char* right) {
  return std::string(left) + frame_text::repeat(middle, inner) + right;
}

}  // namespace

void add_frame(DefinitionBuilder& b, const FrameSpec& f) {
  if (f.rows < 2 || f.cols < 2) throw std::invalid_argument("a frame needs two rows and two columns");
  const Glyphs& g = glyphs(f.style);
  const int inner = f.cols - 2;
  const int right = f.left + f.cols - 1;
  if (f.gap_cols > 0) {
    const int gap_end = f.gap_col + f.gap_cols;  // first column after the gap
    if (f.gap_col <= f.left || gap_end > right) throw std::invalid_argument("the gap must lie inside the top edge");
    b.text(f.top, f.left, g.top_left + frame_text::repeat(g.horizontal, f.gap_col - f.left - 1), true);
    b.text(f.top, gap_end, frame_text::repeat(g.horizontal, right - gap_end) + g.top_right, true);
  } else {
    b.text(f.top, f.left, line(g.top_left, g.horizontal, inner, g.top_right), true);
  }
  if (f.rows > 2) {
    const Ref sides = b.group(f.top + 1, f.left, f.rows - 2);
    b.text(f.top + 1, f.left, g.vertical + frame_text::gap(inner) + g.vertical, true, sides);
  }
  const auto [sep_left, sep_right] = separator_ends(f.style, f.separator_style);
  for (int row : f.separators)
    b.text(row, f.left, line(sep_left, glyphs(f.separator_style).horizontal, inner, sep_right), true);
  b.text(f.top + f.rows - 1, f.left, line(g.bottom_left, g.horizontal, inner, g.bottom_right), true);
}

void add_drop_shadow(DefinitionBuilder& b, const ShadowSpec& s) {
  const Ref side = b.group(s.side_top, s.side_col, s.side_bottom - s.side_top + 1);
  b.text(s.side_top, s.side_col, "█", false, side);
  // Runs too short to gain from coding are stored as they are.
  const auto half_blocks = [&](int from, int to) {
    const int n = to - from + 1;
    b.text(s.base_row, from, frame_text::repeat("▀", n), n >= 4);
  };
  if (s.base_split > s.base_left) {
    half_blocks(s.base_left, s.base_split - 1);
    half_blocks(s.base_split, s.base_right);
  } else {
    half_blocks(s.base_left, s.base_right);
  }
}

}  // namespace sk
