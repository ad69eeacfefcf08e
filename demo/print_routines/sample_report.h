// What the three sample-report procedures (PRNTQ1, PRNTQ2, PRNTEL) share: the same stored
// layout (a title report with its title block, a listing report with its body, details X and
// Y and the notes, the date picture, the append flag) and the same code, which prints the title
// block with today's date and then one page of the listing.
#pragma once

#include <string>

#include "frame/runtime.h"
#include "print/report_builder.h"

namespace sk {

struct SampleReportText {
  std::string title;    // the report title on the title block's second line
  int gap = 0;          // blanks between the title and the version mark
  std::string version;  // "DEMO Version" or "DEMO VERSION"
  Band body, detail_x, detail_y, notes;
};

struct SampleReport {
  Definition definition;
  Ref title_report = 0, title_block = 0, date_field = 0;
  Ref listing_report = 0, detail_x = 0, detail_y = 0;
  Ref append_flag = 0;
};

SampleReport sample_report(Proc p, const SampleReportText& text);

// The report procedure's code.
void print_sample_report(Runtime& rt, const SampleReport& r);

// Readable bands: a line of pieces, and n blanks as a string for texts that hold them.
std::string spaces(int n);
void add_line(Band& band, std::initializer_list<BandPiece> pieces);

}  // namespace sk
