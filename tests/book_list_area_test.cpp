// The course through the book-list area, run through the whole program from the main menu's
// "Book List Demo": which screen waits after each key, judged by the pause prompt the user sees
// (where it stands and in which colour) and, for the pages whose prompts coincide, by a text
// of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/areas.h"
#include "tests/support/demo_screens.h"
#include "tests/support/headless.h"

namespace sk {
namespace {

using test::waiting_on;
using namespace test::keys_to;

bool program_has(Proc p) {
  static const ProcedureSet set = demo_procedures();
  return set.find(p) != nullptr;
}

struct Row {
  std::string keys;
  const char* waits;
};

void check_rows(const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    SCOPED_TRACE("keys: " + r.keys);
    const test::HeadlessRun run = test::run_headless(r.keys);
    EXPECT_EQ(run.exit_code, 3);  // the keys ran out while the program waited
    EXPECT_EQ(waiting_on(run.last()), r.waits);
  }
}

// Where a screen's value of ACTION decides, the row reaches it both ways: forward through its
// explanatory window (0), or back by Esc from the next screen's window (2).
TEST(BookListArea, StateTable) {
  check_rows({
      {kShowmen, "SHOWMEN"},
      {kShowmen + " Enter", "BLDEMO"},
      {kShowmen + " Ctrl-Enter", "BLDEMO"},
      {kShowmen + " Esc", "main menu"},
      {kShowmen + " Ctrl-Esc", "main menu"},
      {kBldemo + " F10", "W1HELP"},
      {kBldemo + " F10 Enter", "BLDEMO"},
      {kBldemo + " F10 Ctrl-Enter", "BLDEMO"},
      {kBldemo + " F10 Esc", "BLDEMO"},
      {kBldemo + " F10 Ctrl-Esc", "BLDEMO"},
      {kBldemo + " F10 Esc Enter", "SHOWAUTH"},
      {kBldemo + " F10 Esc Esc", "main menu"},
      {kBldemo + " Ctrl-Enter", "SHOWAUTH"},
      {kBldemo + " Esc", "main menu"},
      {kBldemo + " Ctrl-Esc", "main menu"},
      {kShowauth, "SHOWAUTH"},
      {kShowauth + " Ctrl-Enter", "SHOWL"},
      {kShowauth + " Esc", "BLDEMO"},
      {kShowauth + " Ctrl-Esc", "BLDEMO"},
      {kShowauth + " Esc Esc", "main menu"},
      {kShowauth + " Esc Enter", "SHOWAUTH"},
      {kShowl, "SHOWL"},
      {kShowl + " Ctrl-Enter", "WIN1"},
      {kShowl + " Esc", "main menu"},
      {kShowl + " Ctrl-Esc", "main menu"},
      {kWin1, "WIN1"},
      {kWin1 + " Ctrl-Enter", "SHOWDATA"},
      {kWin1 + " Esc", "main menu"},
      {kWin1 + " Ctrl-Esc", "main menu"},
      {kShowdata, "SHOWDATA"},
      {kShowdata + " Ctrl-Enter", "WIN2"},
      {kShowdata + " Esc", "WIN1"},
      {kShowdata + " Ctrl-Esc", "WIN1"},
      {kShowdata + " Esc Esc", "BLDEMO"},
      {kShowdata + " Esc Ctrl-Esc", "BLDEMO"},
      {kShowdata + " Esc Esc Esc", "main menu"},
      {kShowdata + " Esc Enter", "SHOWDATA"},
      {kWin2, "WIN2"},
      {kWin2 + " Ctrl-Enter", "SHOWP2"},
      {kWin2 + " Esc", "main menu"},
      {kWin2 + " Ctrl-Esc", "main menu"},
      {kShowp2, "SHOWP2"},
      {kShowp2 + " Ctrl-Enter", "WIN3"},
      {kShowp2 + " Esc", "WIN2"},
      {kShowp2 + " Ctrl-Esc", "WIN2"},
      {kShowp2 + " Esc Esc", "WIN1"},
      {kShowp2 + " Esc Ctrl-Esc", "WIN1"},
      {kWin3, "WIN3"},
      {kWin3 + " Esc", "main menu"},
      {kWin3 + " Ctrl-Esc", "main menu"},
      {kWin3 + " Up", "WIN3"},
  });
}

TEST(BookListArea, PrintRoutinesScreenEndsTheChain) {
  if (!program_has(Proc::PRNTME)) {
    // Without it the call comes back at once with ACTION 2: WIN3 waits again, and Esc there
    // goes back one screen.
    check_rows({{kWin3 + " Enter", "WIN3"}, {kWin3 + " Enter Esc", "WIN2"}});
    GTEST_SKIP() << "the print-routines screen is not in the program yet";
  }
  check_rows({
      {kWin3 + " Enter", "PRNTME"},
      {kWin3 + " Ctrl-Enter", "PRNTME"},
      {kWin3 + " Enter Enter", "main menu"},
      {kWin3 + " Enter Ctrl-Enter", "main menu"},
      {kWin3 + " Enter Esc", "WIN3"},
      {kWin3 + " Enter Ctrl-Esc", "WIN3"},
      {kWin3 + " Enter Esc Esc", "WIN2"},
  });
}

TEST(BookListArea, EnterThroughTheWholeChainComesBackToTheMenuOnBookListDemo) {
  if (!program_has(Proc::PRNTME)) GTEST_SKIP() << "the chain ends in the print-routines screen";
  for (const char* help : {"", " F10 Esc"}) {
    // Past BLDEMO, eight screens to PRNTME, then Enter there.
    const std::string keys =
        kBldemo + help + " Enter Enter Enter Enter Enter Enter Enter Enter Enter";
    SCOPED_TRACE(keys);
    const test::ScreenView s = test::run_headless(keys).last();
    ASSERT_EQ(waiting_on(s), "main menu");
    EXPECT_EQ(s.text(7, 34, 14), "Book List Demo");
    EXPECT_EQ(s.attr(7, 26), 0x60);  // item 1 in its selected colour
    EXPECT_EQ(s.attr(10, 26), 0x0E);
  }
}

TEST(BookListArea, TypedLettersBeepAndChangeNothing) {
  for (const std::string& at : {kBldemo, kWin1, kShowauth, kWin3}) {
    SCOPED_TRACE(at);
    const test::HeadlessRun before = test::run_headless(at);
    const test::HeadlessRun typed = test::run_headless(at + " S m i t h");
    EXPECT_EQ(typed.count("beep 150 2"), before.count("beep 150 2") + 5);
    EXPECT_EQ(typed.final_screen, before.final_screen);
  }
}

TEST(BookListArea, TodayOnTheSampleListIsTheCurrentDate) {
  struct Case {
    Date date;
    const char* shown;
  };
  for (const Case& c : {Case{{1992, 1, 5}, " 1/05/92"}, Case{{1991, 10, 25}, "10/25/91"}}) {
    SCOPED_TRACE(c.shown);
    test::HeadlessOptions options;
    options.date = c.date;
    const test::ScreenView s = test::run_headless(kWin1, options).last();
    EXPECT_EQ(s.text(2, 70, 5), "Today");
    EXPECT_EQ(s.text(3, 69, 8), c.shown);
    for (int col = 69; col < 77; ++col) EXPECT_EQ(s.attr(3, col), 0x1E) << "column " << col;
  }
}

TEST(BookListArea, SearchAreaWindowMakesThePromptBlinkAndLeavesItAsItWas) {
  const test::ScreenView over = test::run_headless(kShowauth).last();
  EXPECT_EQ(over.text(3, 3, 23), "Authors Name goes here!");
  for (int col = 3; col <= 25; ++col) {
    SCOPED_TRACE(col);
    // The spaces between the words show the list's own colour through the window.
    EXPECT_EQ(over.attr(3, col), col == 10 || col == 15 || col == 20 ? 0x1A : 0x9A);
  }
  EXPECT_EQ(over.text(2, 3, 13), "Enter Author;");  // not painted by the window: the list shows
  EXPECT_EQ(over.text(2, 27, 1), "╔");              // and so does SHOWL
  EXPECT_EQ(over.border(), 0);

  const test::ScreenView after = test::run_headless(kShowl).last();
  EXPECT_EQ(after.text(3, 3, 23), "Authors name goes here!");
  EXPECT_EQ(after.attr(3, 11), 0x1A);
}

}  // namespace
}  // namespace sk
