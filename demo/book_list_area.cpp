// Not built yet: BLDEMO, SHOWMEN, W1HELP, WIN1, SHOWL, SHOWAUTH, WIN2, SHOWDATA, WIN3, SHOWP2.
#include "demo/areas.h"

namespace sk {

void add_book_list_area(ProcedureSet&) {}

}  // namespace sk
