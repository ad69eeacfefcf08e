// The layouts of the front of the demo: the welcome screen (MAIN), the distribution notice
// (COPYR), the main menu (WELCOME) and the menu help (SHOW_MENU).
#pragma once

#include "layouts/common/layout.h"

namespace sk {

void main_layout(Layout& b);
void copyr_layout(Layout& b);
void welcome_layout(Layout& b);
void show_menu_layout(Layout& b);

}  // namespace sk
