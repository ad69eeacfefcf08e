// The Ctrl-Break notification: a single flag that an interrupt (a signal handler, or the key
// script) only sets and the program only tests and clears.
#pragma once

#include <atomic>

namespace sk {

class BreakFlag {
 public:
  void raise() { flag_.store(true); }
  // Tests and clears the flag.
  bool take() { return flag_.exchange(false); }
  bool pending() const { return flag_.load(); }

 private:
  // Lock-free, so that a signal handler may set it.
  static_assert(std::atomic<bool>::is_always_lock_free);
  std::atomic<bool> flag_ = false;
};

}  // namespace sk
