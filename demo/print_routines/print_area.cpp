// The print routines, at the end of the book-list chain: the print-routines screen, whose F1,
// F2 and F3 print the three sample reports and come back to the same screen.
#include "demo/areas.h"
#include "demo/common/screen_table.h"
#include "demo/print_routines/sample_report.h"

namespace sk {
namespace {

// clang-format off
constexpr ScreenRow kPrintScreens[] = {
    // procedure   setup overlay  next screen  extra keys
    {Proc::PRNTME, {},            {},          {ExtraKey{key::kF1, Proc::PRNTQ1},
                                                ExtraKey{key::kF2, Proc::PRNTQ2},
                                                ExtraKey{key::kF3, Proc::PRNTEL}}},
};
// clang-format on

template <Proc p>
void sample_report_procedure(Runtime& rt) {
  print_sample_report(rt, stored_procedure(p).marks);
}

}  // namespace

void add_print_area(ProcedureSet& set) {
  add_screens(set, kPrintScreens);
  set.add(Proc::PRNTQ1,
          {sample_report_procedure<Proc::PRNTQ1>, stored_procedure(Proc::PRNTQ1).definition});
  set.add(Proc::PRNTQ2,
          {sample_report_procedure<Proc::PRNTQ2>, stored_procedure(Proc::PRNTQ2).definition});
  set.add(Proc::PRNTEL,
          {sample_report_procedure<Proc::PRNTEL>, stored_procedure(Proc::PRNTEL).definition});
}

}  // namespace sk
