/*
 * Picks the shortest byte sequence that brings the cursor to a cell. The constructor prices the
 * absolute move, then pairs row moves with the best column move from along(); a pair must be
 * strictly cheaper to replace the choice so far, so ties go to the earlier one. write() emits the
 * stored choice, rows before column. The cost functions and the writers must agree byte for byte,
 * since cost() is never measured from the output.
 */
#include "terminal/cursor_move.h"

#include <cstdint>

namespace sk {
namespace {

// Holds for counts up to 99, as write_number() does.
int digits(int n) { return n >= 10 ? 2 : 1; }

// CSI with one count that may be left out when it is 1.
int count_cost(int n) { return n == 1 ? 3 : 3 + digits(n); }

char* write_number(char* out, int n) {
  if (n >= 10) *out++ = static_cast<char>('0' + n / 10);
  *out++ = static_cast<char>('0' + n % 10);
  return out;
}

char* write_count(char* out, int n, char final) {
  *out++ = '\x1b';
  *out++ = '[';
  if (n != 1) out = write_number(out, n);
  *out++ = final;
  return out;
}

// ESC, [ and H make 3 bytes; row 25, column 80 adds 2 + 1 + 2, giving 8. The row can be left out
// only together with the column.
int position_cost(int row, int col) {
  return 3 + (row == 1 && col == 1 ? 0 : digits(row)) + (col == 1 ? 0 : 1 + digits(col));
}

}  // namespace

CursorMove::Along CursorMove::along(int from, bool exact, int to) {
  if (exact && from == to) return {};
  // Setting the column outright works from any place, so it is the first candidate. From exact
  // column 40 to 34 it costs 5, CR and forward 6, backspaces 6 and CUB 4, so CUB wins.
  Along best{Cols::Absolute, to, count_cost(to)};
  auto keep = [&](Cols how, int n, int cost) {
    if (cost < best.cost) best = {how, n, cost};
  };
  if (to == 1)
    keep(Cols::Cr, 0, 1);
  else
    keep(Cols::CrForward, to - 1, 1 + count_cost(to - 1));
  if (exact && to > from) keep(Cols::Forward, to - from, count_cost(to - from));
  if (exact && to < from) {
    keep(Cols::Bs, from - to, from - to);
    keep(Cols::Back, from - to, count_cost(from - to));
  }
  return best;
}

CursorMove::CursorMove(CursorPlace from, int row, int col) : row_(row), col_(col) {
  // Cost stays 0 and write() emits nothing. An inexact cursor in the same cell still gets a move.
  if (from.row == row && from.exact && from.col == col) return;
  rows_ = Rows::Absolute;
  cost_ = position_cost(row, col);
  if (from.row < 1) return;
  auto keep = [&](Rows how, int n, const Along& a, int rows_cost) {
    if (rows_cost + a.cost < cost_) {
      rows_ = how;
      row_n_ = n;
      cols_ = a;
      cost_ = rows_cost + a.cost;
    }
  };
  const Along same_col = along(from.col, from.exact, col);
  if (from.row == row) {
    keep(Rows::None, 0, same_col, 0);
    return;
  }
  const int n = row > from.row ? row - from.row : from.row - row;
  const bool down = row > from.row;
  keep(Rows::Line, row, same_col, count_cost(row));  // VPA
  keep(down ? Rows::Down : Rows::Up, n, same_col, count_cost(n));
  keep(down ? Rows::Lf : Rows::Ri, n, same_col, down ? n : 2 * n);
  // These land in column 1 whatever the column was, so the column move starts from an exact 1.
  // From (20,40) to (24,1), CNL 4 takes 4 bytes against 5 for the absolute move.
  keep(down ? Rows::NextLine : Rows::PrevLine, n, along(1, true, col), count_cost(n));
}

char* CursorMove::write(char* out) const {
  switch (rows_) {
    case Rows::None: break;
    case Rows::Absolute:
      *out++ = '\x1b';
      *out++ = '[';
      if (row_ != 1 || col_ != 1) out = write_number(out, row_);
      if (col_ != 1) {
        *out++ = ';';
        out = write_number(out, col_);
      }
      *out++ = 'H';
      return out;
    case Rows::Lf:
      for (int i = 0; i < row_n_; ++i) *out++ = '\n';
      break;
    case Rows::Ri:
      for (int i = 0; i < row_n_; ++i) *out++ = '\x1b', *out++ = 'M';
      break;
    case Rows::Down: out = write_count(out, row_n_, 'B'); break;
    case Rows::Up: out = write_count(out, row_n_, 'A'); break;
    case Rows::Line: out = write_count(out, row_n_, 'd'); break;
    case Rows::NextLine: out = write_count(out, row_n_, 'E'); break;
    case Rows::PrevLine: out = write_count(out, row_n_, 'F'); break;
  }
  switch (cols_.how) {
    case Cols::None: break;
    case Cols::Absolute: out = write_count(out, cols_.n, 'G'); break;
    case Cols::Cr: *out++ = '\r'; break;
    case Cols::CrForward:
      *out++ = '\r';
      out = write_count(out, cols_.n, 'C');
      break;
    case Cols::Forward: out = write_count(out, cols_.n, 'C'); break;
    case Cols::Back: out = write_count(out, cols_.n, 'D'); break;
    case Cols::Bs:
      // Backspace moves left without erasing, so the cells crossed keep their glyphs.
      for (int i = 0; i < cols_.n; ++i) *out++ = '\b';
      break;
  }
  return out;
}

}  // namespace sk
