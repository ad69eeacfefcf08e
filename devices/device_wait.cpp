#include "devices/device_wait.h"

#include <poll.h>

namespace sk {

DeviceWait::Result DeviceWait::until(int fd, short events,
                                     const std::function<bool()>& done) const {
  constexpr int kLookMs = 10;
  const auto deadline = std::chrono::steady_clock::now() + limit_;
  for (;;) {
    if (done && done()) return Result::kDone;
    pollfd p{fd, events, 0};
    // EINTR is a look like any other; with no descriptor, poll only sleeps.
    if (::poll(&p, fd >= 0 ? 1 : 0, kLookMs) > 0) return Result::kReady;
    if (std::chrono::steady_clock::now() >= deadline) return Result::kTimedOut;
    if (meanwhile_) meanwhile_();
  }
}

}  // namespace sk
