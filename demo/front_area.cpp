// Not built yet: MAIN, COPYR, WELCOME, SHOW_MENU.
#include "demo/areas.h"

namespace sk {

void add_front_area(ProcedureSet&) {}

}  // namespace sk
