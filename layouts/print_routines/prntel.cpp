// PRNTEL: the expanded printout of one sample book, every field of it.
#include "layouts/print_routines/print_layouts.h"

namespace sk {

SampleReportText prntel_report() {
  using namespace band;
  // The gap of 33 lines the version mark up with "Date :" above it: 17 characters of title and 33
  // blanks make 50, as do the 18 and 32 of the title block's first line.
  SampleReportText t{"Expanded Printout", 33, "DEMO VERSION", {}, {}, {}, {}};
  Band& b = t.body;
  // Returns to the left edge before indenting, so each indent counts from column 0 wherever the
  // line before it ended.
  const auto line = [&](int indent, const std::string& s) {
    add_line(b, {kCr, blanks(indent), text(s), kLf});
  };
  // No CR in front: the title block that sample_report_layout puts together already ends with one.
  add_line(b, {blanks(11), text("Title : Book Title Here"), kLf});
  line(10, "Author : Author Here XXXXXXXXx");
  // Label and indent add up to 19 here (9 + 10), as for the title and author, so the continuation
  // lines indent by 19.
  line(9, "Subject : Subject Here " + std::string(19, 'X'));
  line(19, "Line 2 of Subject");
  line(19, "Line 3 of Subject");
  add_line(b, {kLf});
  line(8, "Description : Line 1 of Description " + std::string(30, 'X'));
  for (int n = 2; n <= 8; ++n) line(22, "Line " + std::to_string(n) + " of Description");
  add_line(b, {kLf});
  add_line(b, {kCr, blanks(9), text("Date Published : 1991"), blanks(21),
               text("Cover Type : Paper"), kLf});
  // The right-hand values line up with the cover type above: 10 + 18 + 28 + 8 is 64, as is 9 + 21
  // + 21 + 13.
  add_line(
      b, {kCr, blanks(10), text("ISBN # : 123456ABC"), blanks(28), text("Pages : 12,123,12"), kLf});
  line(9, "Edition : Limited");
  add_line(b, {kLf});
  line(9, "Additional Information");
  add_line(b, {kLf});
  add_line(b, {kCr, blanks(9), text("Date Purchased : 12/92"), blanks(4), text("for"), blanks(2),
               text("$100,000.00"), kLf});
  line(9, "Condition at Purchase : MT");
  line(9, "Location : R4,S5");
  line(9, "Comments : Line 1 of Additional Data");
  for (int n = 2; n <= 8; ++n) line(20, "Line " + std::to_string(n) + " of Additional Data");
  add_line(b, {kLf});
  line(9, "Last valued at : $100,001.00 on 12/92");
  add_line(b, {kCr, blanks(9), text("Condition when valued : MT"), kCr, kLf});
  add_line(b, {kLf});
  add_line(b, {kLf});
  add_line(b, {kCr});
  t.detail_x = {kCr, kLf, kCr};
  t.detail_y = {kCr};
  add_line(t.notes, {blanks(9), text("NOTE:"), kLf});
  add_line(t.notes, {kCr, blanks(9),
                     text("ONLY the book that is highlighted in the list will print."), kLf});
  add_line(t.notes,
           {kCr, blanks(9), text("This page will also print in the entry area."), kCr, kLf});
  add_line(t.notes, {kLf});
  add_line(t.notes, {kCr, kFf, kCr});
  return t;
}

}  // namespace sk
