// The print-routines screen and the three sample reports.
#pragma once

#include "frame/runtime.h"

namespace sk {

// PRNTME, PRNTQ1, PRNTQ2 and PRNTEL.
void add_print_area(ProcedureSet& set);

}  // namespace sk
