// The demo's screens as a user tells them apart, from what a screen dump shows: which screen
// waits for a key, which item of the main menu is highlighted, and the keys that lead from
// the start of the program to each screen. Every area test judges its course by these, so a
// screen is recognised one way everywhere.
#pragma once

#include <string>

#include "tests/support/headless.h"

namespace sk::test {

// The screen that waits for a key, judged by the pause prompt it shows (only the waiting
// screen shows one: where it stands, its text and, where that tells screens apart, its
// colour) and, where prompts coincide, a text of the screen's own. The screens of the areas
// are named after their procedures ("BLDEMO"); the front of the demo is "notice", "welcome
// screen", "menu help" and "main menu" (its title shows and no prompt does). "?" when the
// screen is none of these.
std::string waiting_on(const ScreenView& s);

// The main menu's item (1 to 6) shown in the selected colour, black on brown; 0 when none
// is, -1 when more than one is.
int highlighted_item(const ScreenView& s);

// Key scripts from the start of the program to the screen each one names, the way a user
// goes with Enter and the menu's arrow keys. Append more keys after a space.
namespace keys_to {

inline const std::string kWelcome = "Enter";
inline const std::string kMenuHelp = kWelcome + " Enter";
inline const std::string kMainMenu = kMenuHelp + " Enter";

// The book-list area, "Book List Demo" on the menu, forward with Enter.
inline const std::string kShowmen = kMainMenu + " Enter";
inline const std::string kBldemo = kShowmen + " Enter";
inline const std::string kShowauth = kBldemo + " Enter";
inline const std::string kShowl = kShowauth + " Enter";
inline const std::string kWin1 = kShowl + " Enter";
inline const std::string kShowdata = kWin1 + " Enter";
inline const std::string kWin2 = kShowdata + " Enter";
inline const std::string kShowp2 = kWin2 + " Enter";
inline const std::string kWin3 = kShowp2 + " Enter";
inline const std::string kPrntme = kWin3 + " Enter";

// The other areas, chosen on the menu, and the screen that then waits.
inline const std::string kBooksOfInterest = kMainMenu + " Down Enter";          // BWLDEMO
inline const std::string kDealer = kMainMenu + " Down Down Enter";              // SHOWT over DD
inline const std::string kInsertDelete = kMainMenu + " Down Down Down Enter";   // ADDONE
inline const std::string kPurchase = kMainMenu + " Down Down Down Down Enter";  // EXITDEMO

}  // namespace keys_to

}  // namespace sk::test
