// SIGPIPE kept from the program while other code writes to a pipe whose reader has gone, and
// the signal's handling given back as it was.
#include "posix/quiet_sigpipe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

namespace sk {
namespace {

bool sigpipe_pending() {
  sigset_t pending;
  ::sigpending(&pending);
  return ::sigismember(&pending, SIGPIPE) == 1;
}

TEST(QuietSigpipe, AWriteToAClosedPipeFailsWithEpipeAndLeavesTheSignalAsItWas) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  ASSERT_EQ(::sigaction(SIGPIPE, &dfl, nullptr), 0);
  int p[2];
  ASSERT_EQ(::pipe(p), 0);
  ::close(p[0]);
  {
    const QuietSigpipe quiet;
    errno = 0;
    EXPECT_EQ(::write(p[1], "x", 1), -1);  // with SIGPIPE's default action the test would end here
    EXPECT_EQ(errno, EPIPE);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, nullptr);  // as a library may do on its own
  }
  ::close(p[1]);
  struct sigaction now {};
  ::sigaction(SIGPIPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
  EXPECT_FALSE(sigpipe_pending());
  sigset_t mask;
  ::pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  EXPECT_FALSE(::sigismember(&mask, SIGPIPE));
}

}  // namespace
}  // namespace sk
