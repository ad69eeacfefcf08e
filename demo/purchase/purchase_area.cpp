// Where to purchase, menu item 5: one page, no window over it.
#include "demo/areas.h"
#include "demo/common/screen_table.h"

namespace sk {
namespace {

constexpr ScreenRow kPurchaseScreens[] = {
    {Proc::EXITDEMO},
};

}  // namespace

void add_purchase_area(ProcedureSet& set) { add_screens(set, kPurchaseScreens); }

}  // namespace sk
