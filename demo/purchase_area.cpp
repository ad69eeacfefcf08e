// Not built yet: EXITDEMO.
#include "demo/areas.h"

namespace sk {

void add_purchase_area(ProcedureSet&) {}

}  // namespace sk
