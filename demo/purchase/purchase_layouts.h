// EXITDEMO: the page that thanks the user and tells where and how the product is ordered.
#pragma once

#include "demo/common/layout.h"

namespace sk {

ScreenProcedure exitdemo_screen();

}  // namespace sk
