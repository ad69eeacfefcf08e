/*
 * Spells out the move the constructor chose, the row part first and then the column part, passing
 * the advanced end along. The bytes written must number exactly cost_, by which the constructor
 * compared the forms, so a changed form needs its cost changed too.
 */
#include "terminal/cursor_move.h"

#include <cstdint>

namespace sk {
namespace {

// Right for 0 to 99 only, the same two digits at most that digits() counts.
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

}  // namespace

char* CursorMove::write(char* out) const {
  switch (rows_) {
    case Rows::None: break;
    case Rows::Absolute:
      *out++ = '\x1b';
      *out++ = '[';
      // Column 5 of row 1 is ESC [ 1 ; 5 H; only the top left corner drops both numbers.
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
    // Two bytes a row, so this can win only for one row: 2 against 3 for ESC [ A.
    case Rows::Ri:
      for (int i = 0; i < row_n_; ++i) *out++ = '\x1b', *out++ = 'M';
      break;
    case Rows::Down: out = write_count(out, row_n_, 'B'); break;
    case Rows::Up: out = write_count(out, row_n_, 'A'); break;
    case Rows::Line: out = write_count(out, row_n_, 'd'); break;
    // This and PrevLine also go to column 1, from which their column part was measured.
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
      for (int i = 0; i < cols_.n; ++i) *out++ = '\b';
      break;
  }
  return out;
}

}  // namespace sk
