// How a printer waits for its device (a print command still reading or finishing, a FIFO
// that is full) without stopping the program: it looks about every 10 ms, and calls
// `meanwhile` in between, which keeps the screen and the keys alive and answers Ctrl-Break.
// A device that has made no progress for the time limit is given up on.
#pragma once

#include <chrono>
#include <functional>

namespace sk {

inline constexpr std::chrono::seconds kDefaultPrinterTimeLimit{30};

class DeviceWait {
 public:
  enum class Result { kReady, kDone, kTimedOut };

  explicit DeviceWait(std::chrono::milliseconds limit) : limit_(limit) {}

  // Waits until fd (when not -1) is ready for `events`, or done() says the wait is over.
  Result until(int fd, short events, const std::function<bool()>& done) const;

  void set_meanwhile(std::function<void()> meanwhile) { meanwhile_ = std::move(meanwhile); }
  std::chrono::milliseconds limit() const { return limit_; }

 private:
  std::chrono::milliseconds limit_;
  std::function<void()> meanwhile_;
};

}  // namespace sk
