// The books-of-interest, dealer and insert/delete areas: menu items 2, 3 and 4.
#include "demo/areas.h"
#include "demo/collection_screens.h"

namespace sk {

// Registers nine procedures, each made by standard_procedure() from a screen's definition and
// variant; the screen functions run here as arguments, so all nine layouts are built at
// registration, not on first use.
void add_collection_areas(ProcedureSet& set) {
  set.add(Proc::BWLDEMO, standard_procedure(bwldemo_screen()));
  set.add(Proc::DD, standard_procedure(dd_screen()));
  set.add(Proc::SHOWT, standard_procedure(showt_screen()));
  set.add(Proc::IDDEMO, standard_procedure(iddemo_screen()));
  set.add(Proc::ADDONE, standard_procedure(addone_screen()));
  set.add(Proc::SECPAGE, standard_procedure(secpage_screen()));
  set.add(Proc::SHOWLE, standard_procedure(showle_screen()));
  set.add(Proc::ABC, standard_procedure(abc_screen()));
  set.add(Proc::HELPONE, standard_procedure(helpone_screen()));
}

}  // namespace sk
