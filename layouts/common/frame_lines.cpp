/*
 * Turns frame and shadow descriptions into texts and groups on a definition builder. A frame is
 * checked first, then written from top to bottom: top edge, stretches of side lines between
 * separators, bottom edge. Shadows are a grouped column of █ and one or two runs of ▀.
 */
#include "layouts/common/frame_lines.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace sk {
namespace {

using frame_text::repeat;

struct Glyphs {
  std::string_view top_left, horizontal, top_right, vertical, bottom_left, bottom_right;
};

// The tables are static, so the returned reference stays valid after the call.
const Glyphs& glyphs(LineStyle s) {
  static constexpr Glyphs kDouble{"╔", "═", "╗", "║", "╚", "╝"};
  static constexpr Glyphs kSingle{"┌", "─", "┐", "│", "└", "┘"};
  return s == LineStyle::kDouble ? kDouble : kSingle;
}

std::string line(std::string_view first, const std::string& middle, std::string_view last) {
  return std::string(first) + middle + std::string(last);
}

// The ends of a separator line join the frame's sides: ╟ ╢ (single on double), ╠ ╣, ├ ┤, ╞ ╡.
std::pair<std::string_view, std::string_view> separator_ends(LineStyle frame, LineStyle sep) {
  if (frame == LineStyle::kDouble)
    return sep == LineStyle::kSingle ? std::pair{"╟", "╢"} : std::pair{"╠", "╣"};
  return sep == LineStyle::kSingle ? std::pair{"├", "┤"} : std::pair{"╞", "╡"};
}

void check_frame(const FrameSpec& f) {
  if (f.bottom < f.top + 1 || f.right < f.left + 1)
    throw std::invalid_argument("a frame needs two rows and two columns");
  // A gap counts only when gap_right is above 0. It may be a single column, but both corners must
  // remain.
  if (f.gap_right > 0 &&
      (f.gap_left <= f.left || f.gap_right >= f.right || f.gap_right < f.gap_left))
    throw std::invalid_argument("the gap must lie inside the top edge");
  // Starting from the top row and moving down with each separator rejects duplicates and falling
  // order in one pass. Neighbouring rows are allowed.
  int above = f.top;
  for (int r : f.separators) {
    if (r <= above || r >= f.bottom)
      throw std::invalid_argument("separators must rise inside the frame");
    above = r;
  }
}

}  // namespace

// An invalid frame throws before anything reaches the builder.
void add_frame(DefinitionBuilder& b, const FrameSpec& f) {
  check_frame(f);
  const Glyphs& g = glyphs(f.style);
  const int inner = f.right - f.left - 1;
  if (f.top_edge && f.gap_right > 0) {
    // With left 1 and a gap from 28 to 54, this text covers columns 1 to 27 and the next one
    // starts at 55.
    b.text(f.top, f.left, line(g.top_left, repeat(g.horizontal, f.gap_left - f.left - 1), ""),
           true);
    b.text(f.top, f.gap_right + 1,
           line("", repeat(g.horizontal, f.right - f.gap_right - 1), g.top_right), true);
  } else if (f.top_edge) {
    b.text(f.top, f.left, line(g.top_left, repeat(g.horizontal, inner), g.top_right), true);
  }
  // A single side line is stored without a group.
  const auto sides = [&](int first, int last) {
    // Empty stretches occur when a separator directly follows the top edge or another separator,
    // or directly precedes the bottom edge.
    if (last < first) return;
    const Ref group = last > first ? b.group(first, f.left, last - first + 1) : kNoRef;
    b.text(first, f.left, line(g.vertical, frame_text::gap(inner), g.vertical), true, group);
  };
  const auto [sep_left, sep_right] = separator_ends(f.style, f.separator_style);
  int from = f.top + 1;
  for (int r : f.separators) {
    sides(from, r - 1);
    b.text(r, f.left,
           line(sep_left, repeat(glyphs(f.separator_style).horizontal, inner), sep_right), true);
    from = r + 1;
  }
  sides(from, f.bottom - 1);
  b.text(f.bottom, f.left, line(g.bottom_left, repeat(g.horizontal, inner), g.bottom_right), true);
}

void add_half_blocks(DefinitionBuilder& b, int row, int left, int right) {
  // Runs too short to gain from coding are stored as they are.
  const int n = right - left + 1;
  b.text(row, left, repeat("▀", n), n >= 4);
}

void add_drop_shadow(DefinitionBuilder& b, const ShadowSpec& s) {
  const auto column = [&](int top, int bottom) {
    b.text(top, s.side_col, "█", false, b.group(top, s.side_col, bottom - top + 1));
  };
  // A break at either end of the column, or 0, leaves it whole.
  if (s.side_break > s.side_top && s.side_break < s.side_bottom) {
    column(s.side_top, s.side_break - 1);
    column(s.side_break + 1, s.side_bottom);
  } else {
    column(s.side_top, s.side_bottom);
  }
  // The second text starts at base_split itself, so the two runs meet without a gap.
  if (s.base_split > s.base_left) {
    add_half_blocks(b, s.base_row, s.base_left, s.base_split - 1);
    add_half_blocks(b, s.base_row, s.base_split, s.base_right);
  } else {
    add_half_blocks(b, s.base_row, s.base_left, s.base_right);
  }
}

}  // namespace sk
