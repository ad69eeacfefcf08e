// The screens of the book-list chain: the book-list menu picture, the sample list of books by
// author, the two pages of one book's data, and the small windows that explain each of them.
#pragma once

#include "demo/common/layout.h"

namespace sk {

ScreenProcedure bldemo();    // picture of the book-list menu; F10 help
ScreenProcedure showmen();   // what the book-list menu is
ScreenProcedure w1help();    // help on help
ScreenProcedure win1();      // sample list of books by author, with today's date
ScreenProcedure showl();     // what list screens are
ScreenProcedure showauth();  // what the search area is
ScreenProcedure win2();      // book data, page 1
ScreenProcedure showdata();  // what the two pages hold
ScreenProcedure win3();      // book data, page 2
ScreenProcedure showp2();    // what page 2 holds

}  // namespace sk
