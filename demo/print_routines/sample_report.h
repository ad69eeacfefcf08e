// The code of the three sample-report procedures (PRNTQ1, PRNTQ2, PRNTEL), which share one
// stored layout: it prints the title block with today's date and then one page of the listing.
#pragma once

#include "demo/stored_definitions.h"
#include "frame/runtime.h"

namespace sk {

void print_sample_report(Runtime& rt, const StoredMarks& r);

}  // namespace sk
