#include "terminal/renderer.h"

#include <string_view>

#include "core/vga_palette.h"

namespace sk {

namespace {

constexpr std::string_view kSyncBegin = "\x1b[?2026h";
constexpr std::string_view kSyncEnd = "\x1b[?2026l";

// Attribute colours number blue 1, red 4; ANSI colours the other way round.
int ansi_index(int colour) { return ((colour & 1) << 2) | (colour & 2) | ((colour & 4) >> 2); }

void append_number(std::string& out, int n) { out += std::to_string(n); }

void append_param(std::string& params, std::string_view p) {
  if (!params.empty()) params += ';';
  params += p;
}

std::string colour_param(int colour, bool background, ColourMode mode) {
  if (colour < 0) return background ? "49" : "39";
  if (mode == ColourMode::Truecolor) {
    const Rgb& c = kVgaPalette[static_cast<std::size_t>(colour)];
    return (background ? "48;2;" : "38;2;") + std::to_string(c.r) + ';' + std::to_string(c.g) +
           ';' + std::to_string(c.b);
  }
  const int base = background ? 40 : (colour & 8) ? 90 : 30;
  return std::to_string(base + ansi_index(colour & 7));
}

// The SGR parameters that change pen `from` into pen `to`.
std::string pen_change(const Pen& from, const Pen& to, ColourMode mode) {
  std::string params;
  if (from.fg != to.fg) append_param(params, colour_param(to.fg, false, mode));
  if (from.bg != to.bg) append_param(params, colour_param(to.bg, true, mode));
  if (from.bold != to.bold) append_param(params, to.bold ? "1" : "22");
  if (from.underline != to.underline) append_param(params, to.underline ? "4" : "24");
  if (from.reverse != to.reverse) append_param(params, to.reverse ? "7" : "27");
  if (from.blink != to.blink) append_param(params, to.blink ? "5" : "25");
  return params;
}

// CSI with one count parameter, leaving out a count of 1 as terminals allow.
std::string csi_count(int n, char final) {
  std::string s = "\x1b[";
  if (n != 1) append_number(s, n);
  s += final;
  return s;
}

std::string cursor_position(int row, int col) {
  std::string s = "\x1b[";
  if (row != 1 || col != 1) append_number(s, row);
  if (col != 1) {
    s += ';';
    append_number(s, col);
  }
  s += 'H';
  return s;
}

void keep_shorter(std::string& best, std::string candidate) {
  if (candidate.size() < best.size()) best = std::move(candidate);
}

}  // namespace

void TerminalRenderer::set_mode(ColourMode mode) {
  mode_ = mode;
  force_full_repaint();
}

void TerminalRenderer::set_glyphs(GlyphEncoding glyphs) {
  glyphs_ = std::move(glyphs);
  force_full_repaint();
}

void TerminalRenderer::set_pen(std::string& out, const Pen& pen) {
  if (pen_known_ && pen == pen_) return;
  std::string best = "0";
  const std::string from_default = pen_change(Pen{}, pen, drawn_mode_);
  if (!from_default.empty()) best += ';' + from_default;
  if (pen_known_) {
    std::string diff = pen_change(pen_, pen, drawn_mode_);
    keep_shorter(best, std::move(diff));
  }
  out += "\x1b[";
  out += best;
  out += 'm';
  pen_ = pen;
  pen_known_ = true;
}

void TerminalRenderer::put_cell(std::string& out, const Drawn& cell) {
  glyphs_.put(out, cell.ch);
  if (col_ < kCols) {
    ++col_;
  } else {
    col_exact_ = false;
  }
}

void TerminalRenderer::move_to(std::string& out, int row, int col, const Frame& frame) const {
  if (row_ == row && col_exact_ && col_ == col) return;

  // Cells between two columns of the target row, when they already show what they should
  // in the current pen, are cheaper to write again than to step over.
  auto forward = [&](int from) {
    std::string best = csi_count(col - from, 'C');
    if (pen_known_ && col - from < static_cast<int>(best.size())) {
      std::string again;
      for (int c = from; c < col; ++c) {
        const Drawn& d = frame[cell_index(row, c)];
        const std::string_view glyph = glyphs_.unswitched(d.ch);
        if (!(d.pen == pen_) || glyph.empty()) return best;
        again += glyph;
      }
      keep_shorter(best, std::move(again));
    }
    return best;
  };
  // From a column on the target row (exact or not) to the target column.
  auto along = [&](int from, bool exact) {
    std::string best = col == 1 ? "\r" : "\r" + forward(1);
    keep_shorter(best, csi_count(col, 'G'));
    if (exact) {
      if (from == col) return std::string();
      if (from < col) keep_shorter(best, forward(from));
      if (from > col) {
        keep_shorter(best, std::string(static_cast<std::size_t>(from - col), '\b'));
        keep_shorter(best, csi_count(from - col, 'D'));
      }
    }
    return best;
  };

  std::string best = cursor_position(row, col);
  if (row_ >= 1) {
    if (row == row_) keep_shorter(best, along(col_, col_exact_));
    if (row > row_) {
      std::string lines;
      for (int r = row_; r < row; ++r) lines += "\r\n";
      keep_shorter(best, lines + along(1, true));
    }
    if (row != row_ && col_exact_)
      keep_shorter(best, csi_count(row > row_ ? row - row_ : row_ - row, row > row_ ? 'B' : 'A') +
                             along(col_, true));
  }
  out += best;
}

std::string TerminalRenderer::render(const Console& console) {
  const ColourMode mode = console.monochrome() ? ColourMode::Monochrome : mode_;
  if (mode != drawn_mode_) {
    drawn_mode_ = mode;
    known_ = false;
  }

  Frame next;
  Cursor want = console.cursor();
  if (console.display_on()) {
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kCols; ++c) next[cell_index(r, c)] = drawn(console.cell(r, c), mode);
  } else {
    // A switched-off display is black; the model keeps its contents for when it comes back.
    next.fill(drawn(Cell{' ', 0x00}, mode));
    want.shape = CursorShape::Hidden;
  }

  std::string body;
  const bool full = !known_;
  if (full) {
    // The erase leaves blanks in the default pen, which cells that look the same need not
    // be written over (a monochrome screen is mostly such cells).
    body += "\x1b[0m\x1b[2J";
    frame_.fill(Drawn{});
    pen_ = Pen{};
    pen_known_ = true;
    row_ = 0;  // the cursor is wherever it was; nothing relative may follow
    col_exact_ = false;
  }

  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      const std::size_t i = cell_index(r, c);
      if (next[i] == frame_[i]) continue;
      // Cells already written this frame and unchanged ones both show `next`.
      move_to(body, r, c, next);
      row_ = r;
      col_ = c;
      col_exact_ = true;
      set_pen(body, next[i].pen);
      put_cell(body, next[i]);
    }
  }
  glyphs_.finish(body);

  if (want.shape == CursorShape::Normal) {
    move_to(body, want.row, want.col, next);
    row_ = want.row;
    col_ = want.col;
    col_exact_ = true;
  }
  if (full || want.shape != cursor_.shape)
    body += want.shape == CursorShape::Normal ? "\x1b[?25h" : "\x1b[?25l";

  frame_ = next;
  cursor_ = want;
  known_ = true;
  if (body.empty()) return body;
  std::string out;
  out.reserve(body.size() + kSyncBegin.size() + kSyncEnd.size());
  out += kSyncBegin;
  out += body;
  out += kSyncEnd;
  return out;
}

}  // namespace sk
