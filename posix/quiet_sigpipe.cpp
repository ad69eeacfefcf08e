/*
 * Blocks SIGPIPE for the calling thread during the object's life and undoes this in the
 * destructor, which must run on the same thread.
 */
#include "posix/quiet_sigpipe.h"

#include <pthread.h>

#include <ctime>

namespace sk {
namespace {

sigset_t sigpipe_only() {
  sigset_t s;
  ::sigemptyset(&s);
  ::sigaddset(&s, SIGPIPE);
  return s;
}

}  // namespace

QuietSigpipe::QuietSigpipe() {
  ::sigaction(SIGPIPE, nullptr, &action_);
  const sigset_t pipe_only = sigpipe_only();
  ::pthread_sigmask(SIG_BLOCK, &pipe_only, &mask_);
  sigset_t pending;
  ::sigpending(&pending);
  was_pending_ = ::sigismember(&pending, SIGPIPE) == 1;
}

QuietSigpipe::~QuietSigpipe() {
  // A SIGPIPE that was pending beforehand is left alone. Draining comes before unblocking, or the
  // signal would be delivered.
  if (!was_pending_) {
    const sigset_t pipe_only = sigpipe_only();
    const timespec zero{0, 0};
    ::sigtimedwait(&pipe_only, nullptr, &zero);
  }
  ::sigaction(SIGPIPE, &action_, nullptr);
  ::pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
}

}  // namespace sk
