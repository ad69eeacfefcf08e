// The print-routines screen in the whole program, at the end of the book-list chain: which
// screen waits after each key, what was printed, and that printing leaves the screen as it was.
#include <gtest/gtest.h>

#include "devices/memory_printer.h"
#include "tests/support/headless.h"

namespace sk {
namespace {

test::HeadlessRun run_with(const std::string& keys, MemoryPrinter& printer) {
  test::HeadlessOptions o;
  o.printer = &printer;
  return test::run_headless(keys, o);
}

std::string enters(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += i ? " Enter" : "Enter";
  return s;
}
// From the start of the program to the print-routines screen.
const std::string kPrntme = enters(13);

std::string waiting_on(const test::ScreenView& s) {
  if (s.text(24, 21, 41) == "Press Enter to Continue of F-Key to print" && s.attr(24, 21) == 0x17)
    return "PRNTME";
  if (s.text(23, 66, 11) == "Page 2 of 2" && s.text(24, 30, 23) == "Press Enter to Continue")
    return "WIN3";
  if (s.text(2, 34, 14) == "DEMO MAIN MENU") return "menu";
  return "unknown";
}

struct Course {
  std::string keys;
  const char* waiting;
  int jobs;
};

TEST(PrintArea, KeysOnThePrintScreen) {
  const Course cases[] = {
      {kPrntme, "PRNTME", 0},
      {kPrntme + " F1", "PRNTME", 1},
      {kPrntme + " F1 F2 F3", "PRNTME", 3},
      {kPrntme + " x", "PRNTME", 0},
      // Enter ends the chain with ACTION 0: every screen of it returns, back to the menu.
      {kPrntme + " Enter", "menu", 0},
      {kPrntme + " F2 Ctrl-Enter", "menu", 1},
      // Esc and Ctrl-Esc leave ACTION at 2, so WIN3 shows its own prompt again.
      {kPrntme + " Esc", "WIN3", 0},
      {kPrntme + " F3 Ctrl-Esc", "WIN3", 1},
      {kPrntme + " Esc Enter", "PRNTME", 0},
  };
  for (const Course& c : cases) {
    SCOPED_TRACE(c.keys.substr(kPrntme.size()));
    MemoryPrinter printer;
    const auto run = run_with(c.keys, printer);
    EXPECT_EQ(run.exit_code, 3);  // the keys ran out while the program waited
    EXPECT_EQ(waiting_on(run.last()), c.waiting);
    EXPECT_EQ(static_cast<int>(printer.jobs().size()), c.jobs);
  }
}

TEST(PrintArea, PrintingLeavesTheScreenAsItWas) {
  MemoryPrinter printer;
  const auto run = run_with(kPrntme + " F1 F2 F3", printer);
  ASSERT_GE(run.screens.size(), 4u);
  const auto n = run.screens.size();
  for (std::size_t i = n - 3; i < n; ++i)
    EXPECT_EQ(run.screens[i], run.screens[n - 4]) << "wait " << i + 1;
  EXPECT_EQ(printer.bytes().size(), 2373u + 2558u + 1690u);
}

}  // namespace
}  // namespace sk
