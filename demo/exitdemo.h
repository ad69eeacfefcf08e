// EXITDEMO: the page that thanks the user and tells where and how the product is ordered.
#pragma once

#include "demo/demo_screen.h"

namespace sk {

DemoScreen exitdemo_screen();

}  // namespace sk
