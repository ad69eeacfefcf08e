// PRNTQ2: the quick list by ISBN, 15 sample entries of two lines.
#include "layouts/print_routines/print_layouts.h"

namespace sk {

SampleReportText prntq2_report() {
  using namespace band;
  SampleReportText t{"Quick Print by ISBN #", 29, "DEMO VERSION", {}, {}, {}, {}};
  add_line(t.body, {blanks(9), text("ISBN #"), blanks(7), text("Title"), kLf});
  add_line(t.body, {kCr, blanks(22), text("Author"), kLf});
  add_line(t.body, {kLf});
  const BandPiece title = text("The Book Title will print here " + std::string(21, 'X'));
  const BandPiece author = text("The Book Author will print here " + std::string(13, 'X'));
  for (int entry = 1; entry <= 15; ++entry) {
    add_line(t.body, {kCr, blanks(9), text("123456ABC"), blanks(4), title, kLf});
    add_line(t.body, {kCr, blanks(22), author});
    // The last entry's line carries a CR of its own before its line feed.
    if (entry == 15) add_line(t.body, {kCr});
    add_line(t.body, {kLf});
  }
  add_line(t.body, {kLf});
  add_line(t.body, {kCr});
  t.detail_x = {kCr, kLf, kCr};
  t.detail_y = {kCr};
  add_line(t.notes, {blanks(9), text("NOTE:"), kLf});
  add_line(t.notes, {kCr, blanks(9),
                     text("All Books in the collection will print using this option."), kLf});
  add_line(t.notes, {kCr, blanks(69), text("Page 1"), kCr, kLf});
  add_line(t.notes, {kLf});
  add_line(t.notes, {kCr, kFf, kCr});
  return t;
}

}  // namespace sk
