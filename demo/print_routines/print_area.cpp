// The print routines, at the end of the book-list chain: the print-routines screen, whose F1,
// F2 and F3 print the three sample reports and come back to the same screen.
#include <memory>

#include "demo/areas.h"
#include "demo/common/screen_table.h"
#include "demo/print_routines/print_layouts.h"

namespace sk {
namespace {

// clang-format off
constexpr ScreenRow kPrintScreens[] = {
    // procedure   layout         setup overlay  next screen  extra keys
    {Proc::PRNTME, prntme_layout, {},            {},          {ExtraKey{key::kF1, Proc::PRNTQ1},
                                                               ExtraKey{key::kF2, Proc::PRNTQ2},
                                                               ExtraKey{key::kF3, Proc::PRNTEL}}},
};
// clang-format on

struct ReportRow {
  Proc procedure;
  SampleReportText (*text)();
};

constexpr ReportRow kSampleReports[] = {
    {Proc::PRNTQ1, prntq1_report},
    {Proc::PRNTQ2, prntq2_report},
    {Proc::PRNTEL, prntel_report},
};

Procedure report_procedure(const ReportRow& row) {
  auto report = std::make_shared<const SampleReport>(sample_report(row.procedure, row.text()));
  return {[report](Runtime& rt) { print_sample_report(rt, *report); }, report->definition};
}

}  // namespace

void add_print_area(ProcedureSet& set) {
  add_screens(set, kPrintScreens);
  for (const ReportRow& row : kSampleReports)
    set.add_lazy(row.procedure, [row] { return report_procedure(row); });
}

}  // namespace sk
