// The front of the demo. MAIN, the welcome screen, lays the distribution notice over itself
// before it waits; Enter starts the demo, and Esc on the notice ends it, since MAIN then sees
// the Esc as its own first key. Its chain goes on to the main menu, which lays its help over
// itself first and calls the area of the item chosen; "Exit Demo" returns.
#include "demo/areas.h"
#include "demo/common/screen_table.h"

namespace sk {
namespace {

// clang-format off
constexpr ScreenRow kFrontScreens[] = {
    // procedure      setup overlay  next screen
    {Proc::MAIN,      Proc::COPYR,   Proc::WELCOME},
    {Proc::COPYR},
    {Proc::SHOW_MENU},
};

constexpr MenuRow kMainMenu = {
    Proc::WELCOME, Proc::SHOW_MENU,
    // menu items 1-5: book list, books of interest, dealer, insert/delete, where to purchase
    {Proc::BLDEMO, Proc::BWLDEMO, Proc::DD, Proc::IDDEMO, Proc::EXITDEMO},
};
// clang-format on

}  // namespace

void add_front_area(ProcedureSet& set) {
  add_screens(set, kFrontScreens);
  add_menu(set, kMainMenu);
}

}  // namespace sk
