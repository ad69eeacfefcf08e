// The four neighbours of every item of a menu, computed once when its screen opens, so that the
// arrow keys move between items as they lie on the screen.
#pragma once

#include <vector>

#include "screen/screen_stack.h"

namespace sk {

void link_menu_items(std::vector<MenuItemState>& items, bool wraps);

}  // namespace sk
