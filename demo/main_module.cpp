// SKDEMO and G_OPENFILES, the procedures of the main module. SKDEMO blanks the screen in light
// grey on black, calls G_OPENFILES (which only blanks it again) and then MAIN, the welcome
// screen. Neither opens a screen: each definition is its procedure head alone.
#include "demo/areas.h"
#include "demo/stored_definitions.h"

namespace sk {

void add_main_module(ProcedureSet& set) {
  set.add(Proc::SKDEMO, {[](Runtime& rt) {
                           rt.force_colour(7, 0);  // light grey on black
                           rt.blank();
                           rt.call(Proc::G_OPENFILES);
                           rt.force_colour();
                           rt.call(Proc::MAIN);
                         },
                         stored_procedure(Proc::SKDEMO).definition});
  set.add(Proc::G_OPENFILES,
          {[](Runtime& rt) { rt.blank(); }, stored_procedure(Proc::G_OPENFILES).definition});
}

}  // namespace sk
