// The stored layout that the three sample-report procedures (PRNTQ1, PRNTQ2, PRNTEL) share: a
// title report with its title block, a listing report with its body, details X and Y and the
// notes, the date picture, the append flag. Only their texts differ.
#pragma once

#include <string>

#include "demo/stored_definitions.h"
#include "frame/procedure_table.h"
#include "print/report_builder.h"

namespace sk {

struct SampleReportText {
  std::string title;    // the report title on the title block's second line
  int gap = 0;          // blanks between the title and the version mark
  std::string version;  // "DEMO Version" or "DEMO VERSION"
  Band body, detail_x, detail_y, notes;
};

// A sample report's layout written out: its definition and where its marked places ended up.
struct BuiltReport {
  Definition definition;
  StoredMarks marks;
};
BuiltReport sample_report_layout(Proc p, const SampleReportText& text);

// Readable bands: a line of pieces, and n blanks as a string for texts that hold them.
std::string spaces(int n);
void add_line(Band& band, std::initializer_list<BandPiece> pieces);

}  // namespace sk
