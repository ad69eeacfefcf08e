// The layouts of the books-of-interest, dealer and insert/delete areas, one file each.
#pragma once

#include "layouts/common/layout.h"

namespace sk {

void bwldemo_layout(Layout& b);  // a sample books-of-interest record
void dd_layout(Layout& b);       // a sample dealer record
void showt_layout(Layout& b);    // points out the dealer record's status line
void iddemo_layout(Layout& b);   // page 1 of the book entry form
void addone_layout(Layout& b);   // what the book entry form is
void secpage_layout(Layout& b);  // page 2 of the book entry form
void showle_layout(Layout& b);   // the list of titles entered so far
void abc_layout(Layout& b);      // what the list of titles is
void helpone_layout(Layout& b);  // the help screen of the book entry section

}  // namespace sk
