// The book-list area, menu item 1: a chain of four sample screens (the book-list menu picture,
// the list by author, two pages of book data) ending in the print-routines screen. Each is
// first covered by a small window that explains it; the list's window lays a second one over
// the search area before it waits. F10 on the menu picture shows its help screen.
#include "demo/areas.h"
#include "demo/common/screen_table.h"

namespace sk {
namespace {

// clang-format off
constexpr ScreenRow kBookListScreens[] = {
    // procedure     setup overlay   next screen    extra keys
    {Proc::BLDEMO,   Proc::SHOWMEN,  Proc::WIN1,    {help_key(Proc::W1HELP)}},
    {Proc::SHOWMEN},
    {Proc::W1HELP},
    {Proc::WIN1,     Proc::SHOWL,    Proc::WIN2},
    {Proc::SHOWL,    Proc::SHOWAUTH},
    {Proc::SHOWAUTH},
    {Proc::WIN2,     Proc::SHOWDATA, Proc::WIN3},
    {Proc::SHOWDATA},
    {Proc::WIN3,     Proc::SHOWP2,   Proc::PRNTME},
    {Proc::SHOWP2},
};
// clang-format on

}  // namespace

void add_book_list_area(ProcedureSet& set) { add_screens(set, kBookListScreens); }

}  // namespace sk
