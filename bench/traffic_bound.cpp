#include "bench/traffic_bound.h"

#include <algorithm>
#include <string>

#include "core/cp437.h"

namespace sk::bench {
namespace {

using Pen = Pen;

constexpr std::size_t kShowHide = 6;  // CSI ? 25 h or CSI ? 25 l
constexpr std::size_t kErase = 4;     // CSI 2 J

std::size_t digits(int n) { return std::to_string(n).size(); }

// CSI n X with a count that may be left out when it is 1.
std::size_t csi_count(int n) { return 3 + (n == 1 ? 0 : digits(n)); }

std::size_t cursor_position(int row, int col) {
  return 3 + (row == 1 ? 0 : digits(row)) + (col == 1 ? 0 : 1 + digits(col));
}

int ansi(int colour) { return ((colour & 1) << 2) | (colour & 2) | ((colour & 4) >> 2); }

constexpr std::array<int, 16> kRed = {0,  0,  0,  0,  170, 170, 170, 170,
                                      85, 85, 85, 85, 255, 255, 255, 255};
constexpr std::array<int, 16> kGreen = {0,  0,  170, 170, 0,  0,  85,  170,
                                        85, 85, 255, 255, 85, 85, 255, 255};
constexpr std::array<int, 16> kBlue = {0,  170, 0,  170, 0,  170, 0,  170,
                                       85, 255, 85, 255, 85, 255, 85, 255};

// The length of the one SGR parameter that sets a colour.
std::size_t colour_length(int colour, ColourMode mode) {
  if (colour < 0) return 2;  // 39 or 49
  if (mode == ColourMode::Truecolor) {
    const auto c = static_cast<std::size_t>(colour);
    return 5 + digits(kRed[c]) + 1 + digits(kGreen[c]) + 1 + digits(kBlue[c]);  // 38;2;r;g;b
  }
  return digits((colour & 8 ? 90 : 30) + ansi(colour & 7));
}

// Lengths of the parameters that change `from` into `to`, joined by semicolons.
std::size_t change_length(const Pen& from, const Pen& to, ColourMode mode) {
  std::size_t length = 0, count = 0;
  auto add = [&](std::size_t n) {
    length += n;
    ++count;
  };
  if (from.fg != to.fg) add(colour_length(to.fg, mode));
  if (from.bg != to.bg) add(colour_length(to.bg, mode));
  if (from.bold != to.bold) add(to.bold ? 1 : 2);
  if (from.underline != to.underline) add(to.underline ? 1 : 2);
  if (from.reverse != to.reverse) add(to.reverse ? 1 : 2);
  if (from.blink != to.blink) add(to.blink ? 1 : 2);
  return count == 0 ? 0 : length + count - 1;
}

// Columns c to `to` on one row, as steps forward: CUF, or tabs to the last stop before it
// (stops every eight columns) and CUF for the rest.
std::size_t forward(int c, int to) {
  std::size_t best = csi_count(to - c);
  std::size_t tabs = 0;
  while (true) {
    const int stop = std::min(((c - 1) / 8 + 1) * 8 + 1, kCols);
    if (stop > to || stop == c) break;
    c = stop;
    ++tabs;
    best = std::min(best, tabs + (c == to ? 0 : csi_count(to - c)));
  }
  return best;
}

std::size_t along(int col, int to) {
  if (col == to) return 0;
  std::size_t best = csi_count(to);                                      // CHA
  best = std::min(best, to == 1 ? std::size_t{1} : 1 + forward(1, to));  // CR and on
  if (to > col) best = std::min(best, forward(col, to));
  if (to < col) best = std::min({best, static_cast<std::size_t>(col - to), csi_count(col - to)});
  return best;
}

}  // namespace

std::size_t TrafficBound::pen_change(const Pen& from, const Pen& to, ColourMode mode) {
  if (from == to) return 0;
  const std::size_t diff = change_length(from, to, mode);
  const std::size_t fresh = change_length(Pen{}, to, mode);
  const std::size_t reset = fresh == 0 ? 0 : 1 + fresh;  // CSI m, or CSI ; params m
  return 3 + std::min(diff, reset);
}

std::size_t TrafficBound::move(int row, int col, int to_row, int to_col, const Frame& frame) {
  if (row == to_row && col == to_col) return 0;
  // Along the target row from a column, by a move or by writing the cells in between again.
  auto on_row = [&](int from) {
    std::size_t best = along(from, to_col);
    const int start = to_col >= from ? from : 1;
    std::size_t again = start == from ? 0 : 1;  // CR
    for (int c = start; c < to_col && again < best; ++c)
      again += cp437::utf8(frame[cell_index(to_row, c)].ch).size();
    return std::min(best, again);
  };
  std::size_t best = cursor_position(to_row, to_col);
  const int dr = to_row - row;
  if (dr == 0) return std::min(best, on_row(col));
  const int n = dr > 0 ? dr : -dr;
  // LF keeps the column in raw output; reverse index (ESC M) is its upward twin.
  const std::size_t vertical =
      std::min({dr > 0 ? static_cast<std::size_t>(n) : static_cast<std::size_t>(2 * n),
                csi_count(n), csi_count(to_row)});
  best = std::min(best, vertical + on_row(col));
  best = std::min(best, csi_count(n) + on_row(1));  // CNL, CPL
  return best;
}

std::size_t TrafficBound::next(const Console& console) {
  const ColourMode mode = console.monochrome() ? ColourMode::Monochrome : mode_;
  Frame next;
  Cursor want = console.cursor();
  if (console.display_on()) {
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kCols; ++c) next[cell_index(r, c)] = drawn(console.cell(r, c), mode);
  } else {
    next.fill(drawn(Cell{' ', 0x00}, mode));
    want.shape = CursorShape::Hidden;
  }

  std::size_t bytes = 0;
  if (!known_) {
    bytes += kErase;
    frame_.fill(Drawn{});
    pen_ = Pen{};
    row_ = 0;
    known_ = true;
  }
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      const auto& cell = next[cell_index(r, c)];
      if (cell == frame_[cell_index(r, c)]) continue;
      bytes += row_ == 0 ? cursor_position(r, c) : move(row_, col_, r, c, next);
      bytes += pen_change(pen_, cell.pen, mode);
      bytes += cp437::utf8(cell.ch).size();
      pen_ = cell.pen;
      row_ = r;
      col_ = std::min(c + 1, kCols);  // without autowrap the last column holds the cursor
    }
  }
  if (want.shape == CursorShape::Normal) {
    bytes += row_ == 0 ? cursor_position(want.row, want.col)
                       : move(row_, col_, want.row, want.col, next);
    row_ = want.row;
    col_ = want.col;
  }
  if (want.shape != shape_) bytes += kShowHide;
  shape_ = want.shape;
  frame_ = next;
  return bytes;
}

}  // namespace sk::bench
