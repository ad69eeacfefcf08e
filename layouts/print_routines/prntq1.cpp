// PRNTQ1: the quick list by author, 13 sample entries of two lines.
#include "layouts/print_routines/print_layouts.h"

namespace sk {

SampleReportText prntq1_report() {
  using namespace band;
  SampleReportText t{"Quick Print by Author", 30, "DEMO Version", {}, {}, {}, {}};
  add_line(t.body,
           {blanks(9), text("Author"), blanks(44), text("Cond."), blanks(3), text("Edition"), kLf});
  add_line(t.body, {kCr, blanks(12), text("ISBN #"), blanks(5), text("Title"), kLf});
  add_line(t.body, {kLf});
  const BandPiece title = text("Book Title will print here " + std::string(24, 'X'));
  for (int entry = 1; entry <= 13; ++entry) {
    add_line(t.body, {kCr, blanks(8), text("Mr. Nice Guy"), blanks(39), text("MT"), blanks(8),
                      text("Ltd"), kLf});
    add_line(t.body, {kCr, blanks(12), text("123456ABC"), blanks(2), title});
    // The last entry's line carries a CR of its own before its line feed.
    if (entry == 13) add_line(t.body, {kCr});
    add_line(t.body, {kLf});
  }
  add_line(t.body, {kCr});
  t.detail_x = {kCr};
  t.detail_y = {kCr};
  add_line(t.notes, {kLf});
  add_line(t.notes, {kLf});
  add_line(t.notes, {kCr, blanks(7), text("NOTE,"), kLf});
  add_line(t.notes, {kCr, blanks(7),
                     text("All books in the collection will print using this option."), kLf});
  add_line(t.notes, {kCr, blanks(65), text("Page 1"), kCr, kLf});
  add_line(t.notes, {kLf});
  add_line(t.notes, {kCr, kFf, kCr});
  return t;
}

}  // namespace sk
