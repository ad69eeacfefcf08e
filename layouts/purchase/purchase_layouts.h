// The layout of the where-to-purchase page.
#pragma once

#include "layouts/common/layout.h"

namespace sk {

void exitdemo_layout(Layout& b);  // thanks, and where and how the product is ordered

}  // namespace sk
