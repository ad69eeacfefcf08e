// The demo's procedures by area; each area adds its procedures to the program's procedure set,
// each with its stored definition.
#pragma once

#include "frame/runtime.h"

namespace sk {

// SKDEMO and G_OPENFILES, the procedures of the main module.
void add_main_module(ProcedureSet& set);
// Welcome screen, distribution notice, main menu and its help.
void add_front_area(ProcedureSet& set);
// The book-list chain, up to the print-routines screen.
void add_book_list_area(ProcedureSet& set);
// Books of interest, dealer screen and the insert/delete chain.
void add_collection_areas(ProcedureSet& set);
// Where to purchase.
void add_purchase_area(ProcedureSet& set);
// The print-routines screen and the three sample reports.
void add_print_area(ProcedureSet& set);

// Every procedure of the program.
ProcedureSet demo_procedures();

}  // namespace sk
