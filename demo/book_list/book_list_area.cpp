// The book-list area: menu item 1 leads into a chain of four sample screens (the book-list
// menu, the list by author, two pages of book data) ending in the print-routines screen, each
// first covered by a small window that explains it.
#include "demo/areas.h"
#include "demo/book_list/book_list_layouts.h"

namespace sk {

void add_book_list_area(ProcedureSet& set) {
  set.add(Proc::BLDEMO, as_procedure(bldemo()));
  set.add(Proc::SHOWMEN, as_procedure(showmen()));
  set.add(Proc::W1HELP, as_procedure(w1help()));
  set.add(Proc::WIN1, as_procedure(win1()));
  set.add(Proc::SHOWL, as_procedure(showl()));
  set.add(Proc::SHOWAUTH, as_procedure(showauth()));
  set.add(Proc::WIN2, as_procedure(win2()));
  set.add(Proc::SHOWDATA, as_procedure(showdata()));
  set.add(Proc::WIN3, as_procedure(win3()));
  set.add(Proc::SHOWP2, as_procedure(showp2()));
}

}  // namespace sk
