#include "demo/print_routines/print_area.h"

#include <memory>

#include "demo/print_routines/print_layouts.h"
#include "demo/print_routines/sample_reports.h"

namespace sk {

void add_print_area(ProcedureSet& set) {
  const PrntmeProcedure menu = prntme();
  set.add(Proc::PRNTME,
          {[v = menu.variant](Runtime& rt) { standard_screen(rt, v); }, menu.definition});
  for (auto [proc, make] :
       {std::pair{Proc::PRNTQ1, &prntq1}, {Proc::PRNTQ2, &prntq2}, {Proc::PRNTEL, &prntel}}) {
    auto report = std::make_shared<const SampleReport>(make());
    set.add(proc,
            {[report](Runtime& rt) { print_sample_report(rt, *report); }, report->definition});
  }
}

}  // namespace sk
