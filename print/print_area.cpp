// Not built yet: PRNTME, PRNTQ1, PRNTQ2, PRNTEL.
#include "print/print_area.h"

namespace sk {

void add_print_area(ProcedureSet&) {}

}  // namespace sk
