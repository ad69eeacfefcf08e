// The front of the demo: the welcome screen (MAIN), the distribution notice laid over it
// (COPYR), the main menu (WELCOME) and the menu help (SHOW_MENU). Each procedure is its stored
// definition plus the row of the standard screen procedure it runs.
#pragma once

#include "frame/standard_screen.h"
#include "screen/definition.h"

namespace sk {

struct StandardScreenProcedure {
  Definition definition;
  ScreenVariant variant;
};

struct MenuScreenProcedure {
  Definition definition;
  MenuVariant variant;
};

StandardScreenProcedure main_screen();
StandardScreenProcedure copyr_screen();
MenuScreenProcedure welcome_screen();
StandardScreenProcedure show_menu_screen();

}  // namespace sk
