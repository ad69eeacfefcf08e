// SIGPIPE kept away from the program while code it does not own talks over pipes or sockets:
// while a QuietSigpipe lives, a write whose reader has gone fails with EPIPE instead of ending
// the program, and when it goes, the SIGPIPE that such a write raised is dropped and the
// signal's handling is what it was before, even if the code in between changed it.
#pragma once

#include <signal.h>

namespace sk {

class QuietSigpipe {
 public:
  QuietSigpipe();
  QuietSigpipe(const QuietSigpipe&) = delete;
  QuietSigpipe& operator=(const QuietSigpipe&) = delete;
  ~QuietSigpipe();

 private:
  struct sigaction action_ {};
  sigset_t mask_{};
  bool was_pending_ = false;
};

}  // namespace sk
