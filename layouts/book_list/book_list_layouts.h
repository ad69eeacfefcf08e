// The layouts of the book-list area: the book-list menu picture, the sample list of books by
// author, the two pages of one book's data, the small windows that explain each of them, and
// the help screen.
#pragma once

#include "layouts/common/layout.h"

namespace sk {

void bldemo_layout(Layout& b);    // picture of the book-list menu
void showmen_layout(Layout& b);   // what the book-list menu is
void w1help_layout(Layout& b);    // help on help
void win1_layout(Layout& b);      // sample list of books by author, with today's date
void showl_layout(Layout& b);     // what list screens are
void showauth_layout(Layout& b);  // what the search area is
void win2_layout(Layout& b);      // book data, page 1
void showdata_layout(Layout& b);  // what the two pages hold
void win3_layout(Layout& b);      // book data, page 2
void showp2_layout(Layout& b);    // what page 2 holds

}  // namespace sk
