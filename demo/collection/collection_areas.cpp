// The books-of-interest, dealer and insert/delete areas: menu items 2, 3 and 4.
#include "demo/areas.h"
#include "demo/collection/collection_layouts.h"

namespace sk {

void add_collection_areas(ProcedureSet& set) {
  set.add(Proc::BWLDEMO, as_procedure(bwldemo_screen()));
  set.add(Proc::DD, as_procedure(dd_screen()));
  set.add(Proc::SHOWT, as_procedure(showt_screen()));
  set.add(Proc::IDDEMO, as_procedure(iddemo_screen()));
  set.add(Proc::ADDONE, as_procedure(addone_screen()));
  set.add(Proc::SECPAGE, as_procedure(secpage_screen()));
  set.add(Proc::SHOWLE, as_procedure(showle_screen()));
  set.add(Proc::ABC, as_procedure(abc_screen()));
  set.add(Proc::HELPONE, as_procedure(helpone_screen()));
}

}  // namespace sk
