// The front of the demo: the welcome screen (MAIN), the distribution notice laid over it
// (COPYR), the main menu (WELCOME) and the menu help (SHOW_MENU). Each procedure is its stored
// definition plus the row of the standard screen procedure it runs.
#pragma once

#include "demo/common/layout.h"
#include "screen/definition.h"

namespace sk {

struct MenuScreenProcedure {
  Definition definition;
  MenuVariant variant;
};

ScreenProcedure main_screen();
ScreenProcedure copyr_screen();
MenuScreenProcedure welcome_screen();
ScreenProcedure show_menu_screen();

}  // namespace sk
