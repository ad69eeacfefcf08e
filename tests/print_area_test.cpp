// The print-routines screen in the whole program, at the end of the book-list chain: which
// screen waits after each key, what was printed, and that printing leaves the screen as it was.
#include <gtest/gtest.h>

#include "devices/memory_printer.h"
#include "tests/support/demo_screens.h"
#include "tests/support/headless.h"

namespace sk {
namespace {

test::HeadlessRun run_with(const std::string& keys, MemoryPrinter& printer) {
  test::HeadlessOptions o;
  o.printer = &printer;
  return test::run_headless(keys, o);
}

using test::waiting_on;
using test::keys_to::kPrntme;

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
      {kPrntme + " Enter", "main menu", 0},
      {kPrntme + " F2 Ctrl-Enter", "main menu", 1},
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
