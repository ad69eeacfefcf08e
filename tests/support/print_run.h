// Runs the print-routines screen on its own, headless, as if the book-list chain had called
// it, and records what each printout left behind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/printer.h"
#include "core/report_files.h"

namespace sk::test {

// The globals as a report procedure left them.
struct AfterPrintout {
  std::string procedure;
  int line_number = 0, page_number = 0;
  std::string device_name;
  int action = 0;
};

struct PrintRun {
  int exit_code = 0;
  std::vector<std::string> screens;  // the dump at each wait for a key
  std::string final_screen;
  std::vector<std::string> trace;
  std::vector<AfterPrintout> printouts;
  int action_after = -1;  // ACTION when PRNTME returned; -1 when it never did
};

struct PrintRunOptions {
  Date date{1992, 1, 5};
  int action_before = 2;  // ACTION as the chain screen that calls PRNTME leaves it
  ReportFiles* files = nullptr;
};

PrintRun run_print_screen(std::string_view keys, Printer& printer,
                          const PrintRunOptions& options = {});

}  // namespace sk::test
