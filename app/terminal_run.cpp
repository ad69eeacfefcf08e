#include "app/terminal_run.h"

#include <iostream>

namespace sk {

int run_on_terminal(const TerminalRunConfig&) {
  std::cerr << "skdemo: the terminal console is not built yet; use --keys for a headless run\n";
  return 2;
}

}  // namespace sk
