// The screens of the books-of-interest, dealer and insert/delete areas, one file each.
#pragma once

#include "demo/common/layout.h"

namespace sk {

// A sample books-of-interest record.
ScreenProcedure bwldemo_screen();
// A sample dealer record; SHOWT first points out its record-status line.
ScreenProcedure dd_screen();
ScreenProcedure showt_screen();
// Page 1 of the book entry form, first covered by ADDONE; its chain goes on to SECPAGE.
ScreenProcedure iddemo_screen();
ScreenProcedure addone_screen();
// Page 2 of the book entry form; its chain goes on to SHOWLE.
ScreenProcedure secpage_screen();
// The list of titles entered so far, first covered by ABC; F10 shows HELPONE.
ScreenProcedure showle_screen();
ScreenProcedure abc_screen();
ScreenProcedure helpone_screen();

}  // namespace sk
