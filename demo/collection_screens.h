// The screens of the books-of-interest, dealer and insert/delete areas, one file each.
#pragma once

#include "demo/demo_screen.h"

namespace sk {

// A sample books-of-interest record.
DemoScreen bwldemo_screen();
// A sample dealer record; SHOWT first points out its record-status line.
DemoScreen dd_screen();
DemoScreen showt_screen();
// Page 1 of the book entry form, first covered by ADDONE; its chain goes on to SECPAGE.
DemoScreen iddemo_screen();
DemoScreen addone_screen();
// Page 2 of the book entry form; its chain goes on to SHOWLE.
DemoScreen secpage_screen();
// The list of titles entered so far, first covered by ABC; F10 shows HELPONE.
DemoScreen showle_screen();
DemoScreen abc_screen();
DemoScreen helpone_screen();

}  // namespace sk
