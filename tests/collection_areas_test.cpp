// The books-of-interest, dealer, insert/delete and purchase areas, run headless from the main
// menu: which screen waits after a key script, what ACTION the areas leave (seen through "Exit
// Demo": with 0 the program ends, with 2 the welcome screen waits again), the blinking
// record-status lines, and the keys that only beep.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/demo_screens.h"
#include "tests/support/headless.h"

namespace sk {
namespace {

using namespace test::keys_to;
using test::HeadlessRun;
using test::highlighted_item;
using test::run_headless;
using test::ScreenView;
using test::waiting_on;

// End moves the highlight to the last menu item from wherever it stands, so this can follow any
// script that finishes on the main menu.
const std::string kExitDemo = "End Enter";
// Leaves ACTION at 2: Enter on ADDONE and IDDEMO, then Esc on SECPAGE and IDDEMO.
const std::string kActionTwo = kInsertDelete + " Enter Enter Esc Esc";

int beeps(const HeadlessRun& run) {
  int n = 0;
  // rfind with position 0 matches only at the start of the line, so each trace line that begins
  // with "beep " adds one, whatever its pitch and length.
  for (const std::string& line : run.trace) n += line.rfind("beep ", 0) == 0;
  return n;
}

struct Course {
  std::string keys;
  std::string waiting;  // the screen that waits when the keys have run out
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of Course;
// failures then show the keys and the expected screen.
void PrintTo(const Course& c, std::ostream* os) { *os << c.keys << " -> " << c.waiting; }

class CollectionCourse : public ::testing::TestWithParam<Course> {};

// Exit code 3 means that the keys ran out while the program waited. The beep count guards the
// script itself: a key that the current screen does not take would beep, and the run could still
// end on the expected screen by luck.
TEST_P(CollectionCourse, WaitsOnTheExpectedScreen) {
  const Course& c = GetParam();
  const HeadlessRun run = run_headless(c.keys);
  EXPECT_EQ(run.exit_code, 3) << "the program should still be waiting";
  EXPECT_EQ(waiting_on(run.last()), c.waiting);
  EXPECT_EQ(beeps(run), 0);
}

// Each area is walked forward with Enter and back with Esc, and Ctrl-Enter and Ctrl-Esc are
// expected to act like them. For insert/delete, three Enters go from ADDONE over IDDEMO and
// SECPAGE to ABC; from there one Esc gives SECPAGE, a second IDDEMO and a third the main menu. In
// the last group, Up Up from item 4 opens item 2, and Down opens item 5, so each area is left by
// Esc once with ACTION at 2.
INSTANTIATE_TEST_SUITE_P(
    StateTables, CollectionCourse,
    ::testing::Values(
        Course{kBooksOfInterest, "BWLDEMO"}, Course{kBooksOfInterest + " Enter", "main menu"},
        Course{kBooksOfInterest + " Ctrl-Enter", "main menu"},
        Course{kBooksOfInterest + " Esc", "main menu"},
        Course{kBooksOfInterest + " Ctrl-Esc", "main menu"}, Course{kDealer, "SHOWT"},
        Course{kDealer + " Enter", "DD"}, Course{kDealer + " Ctrl-Enter", "DD"},
        Course{kDealer + " Esc", "main menu"}, Course{kDealer + " Ctrl-Esc", "main menu"},
        Course{kDealer + " Enter Enter", "main menu"},
        Course{kDealer + " Enter Ctrl-Enter", "main menu"},
        Course{kDealer + " Enter Esc", "main menu"},
        Course{kDealer + " Enter Ctrl-Esc", "main menu"}, Course{kInsertDelete, "ADDONE"},
        Course{kInsertDelete + " Enter", "IDDEMO"}, Course{kInsertDelete + " Ctrl-Enter", "IDDEMO"},
        Course{kInsertDelete + " Esc", "main menu"},
        Course{kInsertDelete + " Ctrl-Esc", "main menu"},
        Course{kInsertDelete + " Enter Enter", "SECPAGE"},
        Course{kInsertDelete + " Enter Ctrl-Enter", "SECPAGE"},
        Course{kInsertDelete + " Enter Esc", "main menu"},
        Course{kInsertDelete + " Enter Ctrl-Esc", "main menu"},
        Course{kInsertDelete + " Enter Enter Enter", "ABC"},
        Course{kInsertDelete + " Enter Enter Ctrl-Enter", "ABC"},
        Course{kInsertDelete + " Enter Enter Esc", "IDDEMO"},
        Course{kInsertDelete + " Enter Enter Ctrl-Esc", "IDDEMO"},
        Course{kInsertDelete + " Enter Enter Enter Enter", "SHOWLE"},
        Course{kInsertDelete + " Enter Enter Enter Ctrl-Enter", "SHOWLE"},
        Course{kInsertDelete + " Enter Enter Enter Esc", "SECPAGE"},
        Course{kInsertDelete + " Enter Enter Enter Ctrl-Esc", "SECPAGE"},
        Course{kInsertDelete + " Enter Enter Enter Esc Esc", "IDDEMO"},
        Course{kInsertDelete + " Enter Enter Enter Esc Esc Esc", "main menu"},
        Course{kInsertDelete + " Enter Enter Enter Enter F10", "HELPONE"},
        Course{kInsertDelete + " Enter Enter Enter Enter F10 Enter", "SHOWLE"},
        Course{kInsertDelete + " Enter Enter Enter Enter F10 Ctrl-Enter", "SHOWLE"},
        Course{kInsertDelete + " Enter Enter Enter Enter F10 Esc", "SHOWLE"},
        Course{kInsertDelete + " Enter Enter Enter Enter F10 Ctrl-Esc", "SHOWLE"},
        Course{kInsertDelete + " Enter Enter Enter Enter F10 Esc F10", "HELPONE"},
        Course{kInsertDelete + " Enter Enter Enter Enter Enter", "main menu"},
        Course{kInsertDelete + " Enter Enter Enter Enter Ctrl-Enter", "main menu"},
        Course{kInsertDelete + " Enter Enter Enter Enter Esc", "main menu"},
        Course{kInsertDelete + " Enter Enter Enter Enter Ctrl-Esc", "main menu"},
        Course{kInsertDelete + " Enter Enter Enter Enter F10 Esc Esc", "main menu"},
        Course{kPurchase, "EXITDEMO"}, Course{kPurchase + " Enter", "main menu"},
        Course{kPurchase + " Ctrl-Enter", "main menu"}, Course{kPurchase + " Esc", "main menu"},
        Course{kPurchase + " Ctrl-Esc", "main menu"},
        // ACTION decides what "Exit Demo" does next; the menu highlight is on item 4 after
        // kActionTwo. Esc anywhere leaves the 2 in place.
        Course{kActionTwo + " " + kExitDemo, "welcome screen"},
        Course{kActionTwo + " Up Up Enter Esc " + kExitDemo, "welcome screen"},
        Course{kActionTwo + " Up Enter Esc " + kExitDemo, "welcome screen"},
        Course{kActionTwo + " Enter Esc " + kExitDemo, "welcome screen"},
        Course{kActionTwo + " Down Enter Esc " + kExitDemo, "welcome screen"},
        Course{kInsertDelete + " Enter Enter Enter Esc Esc Esc " + kExitDemo, "welcome screen"}));

struct EndingRun {
  std::string keys;
};

void PrintTo(const EndingRun& r, std::ostream* os) { *os << r.keys; }

class EndsTheProgram : public ::testing::TestWithParam<EndingRun> {};

// ACTION is 0 after these, so "Exit Demo" lets MAIN end the program.
TEST_P(EndsTheProgram, ExitDemoEndsTheProgram) {
  // Exit code 0 tells a program that ended by itself from one still waiting when the keys ran out,
  // which gives 3.
  const HeadlessRun run = run_headless(GetParam().keys);
  EXPECT_EQ(run.exit_code, 0);
}

// The runs built on kActionTwo are the telling ones: ACTION is 2 when they enter the area, so the
// program can end only if an Enter there stored 0 over it. The others start from the main menu
// without that 2, which is why even those that leave an area by Esc end the program.
INSTANTIATE_TEST_SUITE_P(
    ActionZero, EndsTheProgram,
    ::testing::Values(EndingRun{kBooksOfInterest + " Enter " + kExitDemo},
                      EndingRun{kBooksOfInterest + " Esc " + kExitDemo},
                      EndingRun{kDealer + " Enter Enter " + kExitDemo},
                      EndingRun{kInsertDelete + " Enter Enter Enter Enter Enter " + kExitDemo},
                      EndingRun{kInsertDelete + " Enter Enter Enter Enter F10 Esc Esc " +
                                kExitDemo},
                      EndingRun{kPurchase + " Enter " + kExitDemo},
                      EndingRun{kPurchase + " Esc " + kExitDemo},
                      EndingRun{kActionTwo + " Down Enter Enter " + kExitDemo},
                      // SHOWT left with Enter stored 0 before DD was left with Esc.
                      EndingRun{kActionTwo + " Up Enter Enter Esc " + kExitDemo},
                      EndingRun{kActionTwo + " Down Enter Ctrl-Enter " + kExitDemo}));

TEST(CollectionAreas, KeysOnlyNamedInTheLegendBeepAndTheListStays) {
  // Four Enters lead from ADDONE through IDDEMO, SECPAGE and ABC to the list.
  const std::string showle = kInsertDelete + " Enter Enter Enter Enter";
  const HeadlessRun run = run_headless(showle + " Ins Del F1 x");
  // One beep for each of the four keys; the way here adds none, as the course table checks for the
  // same keys.
  EXPECT_EQ(beeps(run), 4);
  EXPECT_EQ(waiting_on(run.last()), "SHOWLE");
  EXPECT_EQ(run.last().text(25, 30, 23), "Press Enter to Continue");
}

TEST(CollectionAreas, OtherKeysBeepOnEveryScreenOfTheAreas) {
  // SHOWLE is absent because the test above covers it. Each script ends on the named screen
  // without a beep, so the two counted below can only come from Tab and F2.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {kBooksOfInterest, "BWLDEMO"},
      {kDealer, "SHOWT"},
      {kDealer + " Enter", "DD"},
      {kInsertDelete, "ADDONE"},
      {kInsertDelete + " Enter", "IDDEMO"},
      {kInsertDelete + " Enter Enter", "SECPAGE"},
      {kInsertDelete + " Enter Enter Enter", "ABC"},
      {kInsertDelete + " Enter Enter Enter Enter F10", "HELPONE"},
      {kPurchase, "EXITDEMO"}};
  for (const auto& [keys, screen] : cases) {
    SCOPED_TRACE(screen);
    const HeadlessRun run = run_headless(keys + " Tab F2");
    EXPECT_EQ(beeps(run), 2);
    EXPECT_EQ(waiting_on(run.last()), screen);
  }
}

TEST(CollectionAreas, EscOnTheExplanationWindowsNeverLetsTheScreenBeneathWait) {
  for (const std::string& keys : {kDealer + " Esc", kDealer + " Ctrl-Esc", kInsertDelete + " Esc",
                                  kInsertDelete + " Ctrl-Esc"}) {
    SCOPED_TRACE(keys);
    const HeadlessRun run = run_headless(keys);
    // Looks at every wait of the run, not just the last, since a screen that waited briefly in
    // between would not show in the final one. Waits are numbered from 1, so the loop includes the
    // size itself.
    for (std::size_t n = 1; n <= run.screens.size(); ++n) {
      const std::string screen = waiting_on(run.at_wait(n));
      EXPECT_NE(screen, "DD");
      EXPECT_NE(screen, "IDDEMO");
    }
    EXPECT_EQ(waiting_on(run.last()), "main menu");
  }
}

TEST(CollectionAreas, TheRecordStatusLineBlinksOnlyWhileTheWindowIsUp) {
  struct Case {
    std::string keys;
    int row, first, last;  // the status line's box
  };
  // The box's first and last columns both belong to it, hence the + 1 in the text lengths: 51 - 30
  // + 1 = 22 characters for the dealer line and 52 - 29 + 1 = 24 for the other.
  for (const Case& c : {Case{kDealer, 4, 30, 51}, Case{kInsertDelete, 2, 29, 52}}) {
    SCOPED_TRACE(c.keys);
    const ScreenView up = run_headless(c.keys).last();
    const ScreenView after = run_headless(c.keys + " Enter").last();
    for (int col = c.first; col <= c.last; ++col) {
      // 0xFF and 0x7F differ only in bit 0x80, the blink bit of a text-mode attribute, so the line
      // keeps its colours when the window goes; the text comparison below shows that it keeps its
      // characters too.
      EXPECT_EQ(up.attr(c.row, col), 0xFF) << "column " << col;
      EXPECT_EQ(after.attr(c.row, col), 0x7F) << "column " << col;
    }
    EXPECT_EQ(up.text(c.row, c.first, c.last - c.first + 1),
              after.text(c.row, c.first, c.last - c.first + 1));
  }
}

TEST(CollectionAreas, MenuComesBackWithTheAreaLastChosenHighlighted) {
  // Items count from 1 in menu order. The highlight has to stay on the area whether it was left by
  // Enter or by Esc.
  const std::vector<std::pair<std::string, int>> cases = {
      {kBooksOfInterest + " Enter", 2},
      {kDealer + " Enter Esc", 3},
      {kInsertDelete + " Enter Enter Enter Enter Enter", 4},
      {kPurchase + " Enter", 5},
      {kPurchase + " Esc", 5}};
  for (const auto& [keys, item] : cases) {
    SCOPED_TRACE(keys);
    const ScreenView menu = run_headless(keys).last();
    ASSERT_EQ(waiting_on(menu), "main menu");
    EXPECT_EQ(highlighted_item(menu), item);
  }
}

TEST(CollectionAreas, ClosingTheAreasRestoresTheMenuExactly) {
  // Three Downs from item 1 put the highlight on item 4, insert/delete, where the menu also stands
  // after that area closes; with any other item highlighted the two dumps would differ.
  const std::string before = run_headless(kMainMenu + " Down Down Down").final_screen;
  const std::string after =
      run_headless(kInsertDelete + " Enter Enter Enter Enter F10 Esc Enter").final_screen;
  // The whole dumps are compared, so a stray character, colour or cursor position left behind by
  // any of the area's screens, the F10 help among them, fails the test.
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace sk
