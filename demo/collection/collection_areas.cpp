// The books-of-interest, dealer and insert/delete areas, menu items 2, 3 and 4. The dealer
// record is first covered by a window that points out its record-status line. The book entry
// form is a chain: page 1, first covered by a window that explains it, goes on to page 2, and
// that to the list of titles, first covered by its own window; F10 there shows the help screen.
#include "demo/areas.h"
#include "demo/common/screen_table.h"

namespace sk {
namespace {

// clang-format off
constexpr ScreenRow kCollectionScreens[] = {
    // procedure    setup overlay  next screen    extra keys
    {Proc::BWLDEMO},
    {Proc::DD,      Proc::SHOWT},
    {Proc::SHOWT},
    {Proc::IDDEMO,  Proc::ADDONE,  Proc::SECPAGE},
    {Proc::ADDONE},
    {Proc::SECPAGE, {},            Proc::SHOWLE},
    {Proc::SHOWLE,  Proc::ABC,     {},            {help_key(Proc::HELPONE)}},
    {Proc::ABC},
    {Proc::HELPONE},
};
// clang-format on

}  // namespace

void add_collection_areas(ProcedureSet& set) { add_screens(set, kCollectionScreens); }

}  // namespace sk
