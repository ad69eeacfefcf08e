// The program's procedure set: the main module and every area of the demo.
#include "demo/areas.h"

namespace sk {

ProcedureSet demo_procedures() {
  ProcedureSet set;
  add_main_module(set);
  add_front_area(set);
  add_book_list_area(set);
  add_collection_areas(set);
  add_purchase_area(set);
  add_print_area(set);
  return set;
}

}  // namespace sk
