// The layouts of the print routines: the print-routines screen and the texts of the three
// sample reports it prints.
#pragma once

#include "layouts/common/layout.h"
#include "layouts/print_routines/sample_report_layout.h"

namespace sk {

void prntme_layout(Layout& b);     // the print-routines screen
SampleReportText prntq1_report();  // quick list by author
SampleReportText prntq2_report();  // quick list by ISBN
SampleReportText prntel_report();  // expanded printout of one book

}  // namespace sk
