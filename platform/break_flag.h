// The Ctrl-Break notification: a single flag that an interrupt (a signal handler, or the key
// script) only sets and the program only tests and clears.
#pragma once

#include <csignal>

namespace sk {

class BreakFlag {
 public:
  void raise() { flag_ = 1; }
  // Tests and clears the flag.
  bool take() {
    if (!flag_) return false;
    flag_ = 0;
    return true;
  }
  bool pending() const { return flag_ != 0; }

 private:
  volatile std::sig_atomic_t flag_ = 0;
};

}  // namespace sk
