// The course through the front of the demo: notice, welcome screen, menu help and main menu,
// driven by key scripts and judged by what the screen shows while the program waits.
#include <gtest/gtest.h>

#include <string>

#include "demo/areas.h"
#include "frame/standard_screen.h"
#include "recording/screen_dump.h"
#include "screen/definition_builder.h"
#include "scripted/key_script.h"
#include "tests/support/demo_screens.h"
#include "tests/support/headless.h"
#include "tests/support/test_platform.h"

namespace sk {
namespace {

using test::keys_to::kMainMenu;

// What waits, named as the shared recognisers name the front of the demo; "ended" when the
// program has ended, and a stand-in's "AREA n" window below.
constexpr const char* kEnded = "ended";
constexpr const char* kNotice = "notice";
constexpr const char* kWelcome = "welcome screen";
constexpr const char* kMenuHelp = "menu help";
constexpr const char* kMenu = "main menu";
constexpr const char* kArea = "an area's screen";

// The shared recogniser, which knows the stand-ins as well.
std::string waiting_or_stand_in(const test::ScreenView& s) {
  if (s.text(1, 1, 4) == "AREA") return kArea;
  return test::waiting_on(s);
}

struct Row {
  std::string keys;
  std::string next;
  int item;  // the highlighted item when the menu waits
  int exit_code;
  int beeps;
};

std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << "keys \"" << r.keys << "\"";
}

constexpr const char* kBeep = "beep 150 2";

void expect_outcome(const Row& r, int exit_code, const test::ScreenView& last) {
  EXPECT_EQ(exit_code, r.exit_code);
  if (r.next == kEnded) {
    // The program ended: every window closed, the blank start screen is back.
    EXPECT_EQ(last.row(3), std::string(80, ' '));
  } else {
    EXPECT_EQ(waiting_or_stand_in(last), r.next);
  }
  if (r.next == kMenu) {
    EXPECT_EQ(test::highlighted_item(last), r.item);
  }
}

class FrontCourse : public ::testing::TestWithParam<Row> {};

TEST_P(FrontCourse, KeysLeadToTheNextWaitingScreen) {
  const Row& r = GetParam();
  const test::HeadlessRun run = test::run_headless(r.keys);
  expect_outcome(r, run.exit_code, run.last());
  EXPECT_EQ(run.count(kBeep), r.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    StateTable, FrontCourse,
    ::testing::Values(
        Row{"", kNotice, 0, 3, 0}, Row{"Enter", kWelcome, 0, 3, 0},
        Row{"Ctrl-Enter", kWelcome, 0, 3, 0}, Row{"Esc", kEnded, 0, 0, 0},
        Row{"Ctrl-Esc", kEnded, 0, 0, 0}, Row{"x", kNotice, 0, 3, 1},
        Row{"Enter Enter", kMenuHelp, 0, 3, 0}, Row{"Enter Ctrl-Enter", kMenuHelp, 0, 3, 0},
        Row{"Enter Esc", kEnded, 0, 0, 0}, Row{"Enter Ctrl-Esc", kEnded, 0, 0, 0},
        Row{"Enter x", kWelcome, 0, 3, 1}, Row{"Enter Enter Enter", kMenu, 1, 3, 0},
        Row{"Enter Enter Ctrl-Enter", kMenu, 1, 3, 0}, Row{"Enter Enter x", kMenuHelp, 0, 3, 1},
        // Esc on the help leaves ACTION at 2, so the welcome screen waits again.
        Row{"Enter Enter Esc", kWelcome, 0, 3, 0}, Row{"Enter Enter Ctrl-Esc", kWelcome, 0, 3, 0},
        Row{"Enter Enter Esc Esc", kEnded, 0, 0, 0},
        Row{"Enter Enter Esc Enter", kMenuHelp, 0, 3, 0},
        Row{"Enter Enter Esc Enter Enter", kMenu, 1, 3, 0},
        // Moving the highlight; the menu wraps.
        Row{kMainMenu + " Down", kMenu, 2, 3, 0},
        Row{kMainMenu + " Down Down Down Down Down", kMenu, 6, 3, 0},
        Row{kMainMenu + " Down Down Down Down Down Down", kMenu, 1, 3, 0},
        Row{kMainMenu + " Up", kMenu, 6, 3, 0}, Row{kMainMenu + " End", kMenu, 6, 3, 0},
        Row{kMainMenu + " Down Down Home", kMenu, 1, 3, 0}, Row{kMainMenu + " Tab", kMenu, 2, 3, 0},
        Row{kMainMenu + " Shift-Tab", kMenu, 6, 3, 0},
        // The sixth item starts one column further right: Right leads to it from any other.
        Row{kMainMenu + " Down Down Right", kMenu, 6, 3, 0},
        Row{kMainMenu + " Left", kMenu, 2, 3, 0},
        // Two items begin with B; no item begins with X ("Exit Demo" begins with E).
        Row{kMainMenu + " b", kMenu, 2, 3, 0}, Row{kMainMenu + " b b", kMenu, 1, 3, 0},
        Row{kMainMenu + " x", kMenu, 1, 3, 1}, Row{kMainMenu + " e", kMenu, 6, 3, 0},
        // Leaving the menu after the help was completed with Enter (ACTION 0) ends the program.
        Row{kMainMenu + " End Enter", kEnded, 0, 0, 0},
        Row{kMainMenu + " End Ctrl-Enter", kEnded, 0, 0, 0},
        Row{kMainMenu + " Esc", kEnded, 0, 0, 0}, Row{kMainMenu + " Ctrl-Esc", kEnded, 0, 0, 0}));

TEST(FrontScreens, EscOnTheNoticeEndsWithoutTheWelcomeScreenWaiting) {
  const test::HeadlessRun run = test::run_headless("Esc");
  EXPECT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.screens.size(), 1u);
  EXPECT_EQ(test::waiting_on(run.at_wait(1)), kNotice);
  EXPECT_EQ(run.last().cursor_line().rfind("cursor 25 1 ", 0), 0u) << run.last().cursor_line();
}

TEST(FrontScreens, MenuShowsTodaysDate) {
  struct Case {
    Date date;
    const char* shown;
  };
  for (const Case& c : {Case{{1992, 1, 5}, " 1/05/92"}, Case{{1991, 10, 25}, "10/25/91"},
                        Case{{2026, 12, 31}, "12/31/26"}}) {
    SCOPED_TRACE(c.shown);
    test::HeadlessOptions options;
    options.date = c.date;
    const test::ScreenView s = test::run_headless("Enter Enter Enter", options).last();
    EXPECT_EQ(s.text(2, 20, 8), c.shown);
    EXPECT_EQ(s.attr(2, 20), 0x0B);
    EXPECT_EQ(s.attr(2, 27), 0x0B);
  }
}

TEST(FrontScreens, MenuHelpLooksThroughToTheFirstItemAndMakesItsWordsBlink) {
  const test::ScreenView s = test::run_headless("Enter Enter").last();
  EXPECT_EQ(s.text(7, 32, 16), "► Book List Demo");
  EXPECT_EQ(s.attr(7, 32), 0x4E);
  for (int col : {34, 39, 44}) {
    SCOPED_TRACE(col);
    EXPECT_EQ(s.attr(7, col), 0x8E);
    EXPECT_EQ(s.attr(7, col + 3), 0x8E);
    EXPECT_EQ(s.attr(7, col + 4), 0x0E) << "the space after the word is the item's own";
  }
  // The help window's text and the prompt in its own colour.
  EXPECT_EQ(s.text(9, 6, 23), "Press Enter to Continue");
  EXPECT_EQ(s.attr(9, 6), 0x48);
}

TEST(FrontScreens, WelcomePromptTakesTheColourOfTheBoxUnderItsFirstCell) {
  const test::ScreenView s = test::run_headless("Enter").last();
  EXPECT_EQ(s.attr(3, 30), 0x0A);
  EXPECT_EQ(s.attr(3, 52), 0x0A);
}

TEST(FrontScreens, WelcomeScreenNamesTheProductByThePurchaseScreensFullTitle) {
  const test::ScreenView welcome = test::run_headless("Enter").last();
  const test::ScreenView purchase =
      test::run_headless("Enter Enter Enter Down Down Down Down Enter").last();
  const std::string title = purchase.text(3, 19, 44);
  EXPECT_EQ(title, "The Shelfkeeperium - for Old and Rare Books.");
  // The title line fills its 44 cells from the first, and the thank-you line quotes it whole.
  EXPECT_EQ(welcome.text(23, 19, 44), title);
  EXPECT_EQ(welcome.text(17, 18, 46), "\"" + title + "\"");
  EXPECT_EQ(welcome.text(16, 19, 44), "Many thanks indeed for your kind interest in");
}

// The main menu with the areas replaced by small stand-ins, so that the menu's own course is
// tested whatever the areas do: each stand-in waits on a prompt, Enter ends it through its
// last field. Item 4's stand-in is a chain screen with a next screen, as the insert/delete
// area is, so that ACTION can be left at 2.
Definition stand_in_definition(Proc p, int area) {
  DefinitionBuilder b(global_ref(p));
  b.screen({.rows = 3, .cols = 20, .row = 1, .col = 1, .colour = 0x70});
  b.text(1, 1, "AREA " + std::to_string(area));
  b.placeholder(1, 1);
  b.pause(2, 1, 0x70, "Press Enter");
  b.placeholder(3, 1);
  return b.finish();
}

void add_stand_in(ProcedureSet& set, Proc p, int area, std::optional<Proc> next = {}) {
  ScreenVariant v;
  v.chain = next.has_value();
  v.next = next;
  set.add(p, {[v](Runtime& rt) { standard_screen(rt, v); }, stand_in_definition(p, area)});
}

struct StandInRun {
  int exit_code = 0;
  test::ScreenView last;
};

StandInRun run_with_stand_ins(std::string_view keys) {
  test::TestPlatform tp;
  const KeyScript script = parse_key_script(keys);
  EXPECT_TRUE(script.ok());
  for (const ScriptStep& s : script.steps) tp.keyboard.type(s.stroke);
  ProcedureSet set;
  add_main_module(set);
  add_front_area(set);
  add_stand_in(set, Proc::BLDEMO, 1);
  add_stand_in(set, Proc::BWLDEMO, 2);
  add_stand_in(set, Proc::DD, 3);
  add_stand_in(set, Proc::IDDEMO, 4, Proc::SECPAGE);
  add_stand_in(set, Proc::SECPAGE, 9);
  add_stand_in(set, Proc::EXITDEMO, 5);
  Runtime rt(tp.platform, {}, set);
  int code = 3;
  try {
    code = rt.run();
  } catch (const test::NoMoreKeys&) {
  }
  return {code, test::ScreenView(screen_dump(tp.console))};
}

class MenuWithAreas : public ::testing::TestWithParam<Row> {};

TEST_P(MenuWithAreas, AreasComeBackToTheMenu) {
  const Row& r = GetParam();
  const StandInRun run = run_with_stand_ins(r.keys);
  expect_outcome(r, run.exit_code, run.last);
  if (r.next == kArea) {
    EXPECT_EQ(run.last.text(1, 6, 1), std::to_string(r.item));
  }
}

INSTANTIATE_TEST_SUITE_P(
    StateTable, MenuWithAreas,
    ::testing::Values(
        Row{kMainMenu + " Enter", kArea, 1, 3, 0},
        Row{kMainMenu + " Down Down Enter", kArea, 3, 3, 0},
        Row{kMainMenu + " Down Down Ctrl-Enter", kArea, 3, 3, 0},
        Row{kMainMenu + " End Up Enter", kArea, 5, 3, 0},
        // Back from an area, the item chosen last is highlighted.
        Row{kMainMenu + " Down Down Enter Enter", kMenu, 3, 3, 0},
        Row{kMainMenu + " Down Down Ctrl-Enter Esc", kMenu, 3, 3, 0},
        Row{kMainMenu + " Down Enter Enter Down Down Down Enter Enter", kMenu, 5, 3, 0},
        // An area completed with Enter leaves ACTION 0: Exit Demo ends the program.
        Row{kMainMenu + " Down Enter Enter End Enter", kEnded, 0, 0, 0},
        // Forward in item 4's chain, then back out with Esc twice: ACTION stays 2, so leaving
        // the menu goes back to the welcome screen, and the menu then starts on item 1 again.
        Row{kMainMenu + " End Up Up Enter Enter Esc", kArea, 4, 3, 0},
        Row{kMainMenu + " End Up Up Enter Enter Esc Esc", kMenu, 4, 3, 0},
        Row{kMainMenu + " End Up Up Enter Enter Esc Esc End Enter", kWelcome, 0, 3, 0},
        Row{kMainMenu + " End Up Up Enter Enter Esc Esc Esc", kWelcome, 0, 3, 0},
        Row{kMainMenu + " End Up Up Enter Enter Esc Esc Esc Enter Enter", kMenu, 1, 3, 0},
        Row{kMainMenu + " End Up Up Enter Enter Esc Esc Esc Esc", kEnded, 0, 0, 0}));

}  // namespace
}  // namespace sk
