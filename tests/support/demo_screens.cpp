#include "tests/support/demo_screens.h"

#include <string_view>
#include <vector>

namespace sk::test {
namespace {

// A text at a place on the screen, in a given colour or (attr -1) in any.
struct Shown {
  int row = 0, col = 0;  // row 0: nothing to look for
  std::string_view text;
  int attr = -1;
};

bool shows(const ScreenView& s, const Shown& t) {
  if (t.row == 0) return true;
  if (s.text(t.row, t.col, static_cast<int>(glyphs_of(std::string(t.text)).size())) != t.text)
    return false;
  return t.attr < 0 || s.attr(t.row, t.col) == t.attr;
}

struct Signature {
  const char* name;
  Shown prompt;
  Shown own;  // for screens whose prompts coincide
};

constexpr std::string_view kContinue = "Press Enter to Continue";

const std::vector<Signature>& signatures() {
  static const std::vector<Signature> all = {
      // The front of the demo.
      {"notice", {19, 29, "Press Enter to Start Demo"}, {}},
      {"menu help", {9, 6, kContinue}, {}},
      {"welcome screen", {3, 30, kContinue}, {1, 24, "WELCOME TO THE SHELFKEEPERIUM"}},
      // Screens whose prompt another screen shows too, told apart by a text of their own;
      // they come first, as the book-list windows below are told by their prompt alone.
      {"BLDEMO", {24, 30, kContinue, 0x17}, {5, 34, "Book List Menu"}},
      {"WIN2", {24, 30, kContinue, 0x17}, {22, 63, "Page 1 of 2"}},
      {"WIN3", {24, 30, kContinue, 0x17}, {23, 66, "Page 2 of 2"}},
      {"BWLDEMO", {24, 30, kContinue}, {5, 33, "Books of Interest"}},
      {"DD", {25, 30, kContinue}, {3, 29, "Dealer Information/Rating"}},
      {"SHOWT", {14, 30, kContinue}, {4, 31, "Record will be added"}},
      {"IDDEMO", {24, 30, kContinue}, {1, 29, "Add/Delete/Modify Record"}},
      {"ADDONE", {19, 30, kContinue}, {5, 22, "You will notice the area below"}},
      {"SECPAGE", {25, 30, kContinue}, {3, 33, "Extra Data Input"}},
      {"SHOWLE", {25, 30, kContinue}, {2, 19, "New Book Entry - Modify Entry"}},
      {"ABC", {16, 30, kContinue}, {7, 20, "This is the first screen"}},
      {"HELPONE", {24, 30, kContinue}, {1, 29, "HELP ON NEW BOOK SECTION"}},
      {"EXITDEMO", {24, 7, " Press Enter to Continue "}, {2, 49, "THANK YOU"}},
      // The rest of the book-list area: its prompts stand apart by place and colour.
      {"SHOWMEN", {17, 30, kContinue, 0x48}, {}},
      {"W1HELP", {15, 29, kContinue, 0x2F}, {}},
      {"SHOWAUTH", {7, 32, kContinue, 0x28}, {}},
      {"SHOWL", {15, 41, kContinue, 0x48}, {}},
      {"WIN1", {25, 30, kContinue, 0x17}, {}},
      {"SHOWDATA", {12, 49, kContinue, 0x48}, {}},
      {"SHOWP2", {16, 30, kContinue, 0x48}, {}},
      {"PRNTME", {24, 21, "Press Enter to Continue of F-Key to print", 0x17}, {}},
  };
  return all;
}

// The main menu's items: their rows, and a column every item covers.
constexpr int kItemRows[] = {7, 10, 13, 16, 19, 22};
constexpr int kItemCol = 27;

}  // namespace

std::string waiting_on(const ScreenView& s) {
  for (const Signature& g : signatures())
    if (shows(s, g.prompt) && shows(s, g.own)) return g.name;
  if (shows(s, {2, 34, "DEMO MAIN MENU"})) return "main menu";
  return "?";
}

int highlighted_item(const ScreenView& s) {
  int found = 0;
  for (int i = 0; i < 6; ++i)
    if (s.attr(kItemRows[i], kItemCol) == 0x60) found = found ? -1 : i + 1;
  return found;
}

}  // namespace sk::test
