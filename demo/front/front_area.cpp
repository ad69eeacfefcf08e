// The front of the demo: the welcome screen, the notice over it, the main menu and its help.
#include "demo/areas.h"
#include "demo/front/front_layouts.h"

namespace sk {

void add_front_area(ProcedureSet& set) {
  for (auto [proc, make] :
       {std::pair{Proc::MAIN, &main_screen}, std::pair{Proc::COPYR, &copyr_screen},
        std::pair{Proc::SHOW_MENU, &show_menu_screen}}) {
    set.add(proc, as_procedure(make()));
  }
  MenuScreenProcedure menu = welcome_screen();
  set.add(Proc::WELCOME, {[v = std::move(menu.variant)](Runtime& rt) { menu_screen(rt, v); },
                          std::move(menu.definition)});
}

}  // namespace sk
