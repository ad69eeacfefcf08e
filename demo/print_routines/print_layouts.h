// PRNTME, the print-routines screen at the end of the book-list chain: F1, F2 and F3 print
// the three sample printouts and come back to the same screen.
#pragma once

#include "frame/standard_screen.h"

namespace sk {

struct PrntmeProcedure {
  Definition definition;
  ScreenVariant variant;
};

PrntmeProcedure prntme();

}  // namespace sk
