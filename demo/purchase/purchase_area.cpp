// Where to purchase: menu item 5.
#include "demo/areas.h"
#include "demo/purchase/purchase_layouts.h"

namespace sk {

void add_purchase_area(ProcedureSet& set) {
  set.add(Proc::EXITDEMO, as_procedure(exitdemo_screen()));
}

}  // namespace sk
