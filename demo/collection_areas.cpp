// Not built yet: BWLDEMO, DD, SHOWT, IDDEMO, ADDONE, SECPAGE, SHOWLE, ABC, HELPONE.
#include "demo/areas.h"

namespace sk {

void add_collection_areas(ProcedureSet&) {}

}  // namespace sk
