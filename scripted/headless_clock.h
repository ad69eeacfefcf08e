// A clock that only moves when told: idle time in the key script and the waits of tones. Its
// day starts at midnight, as the PC's tick counter does, so the time of day is the ticks.
#pragma once

#include "core/clock.h"

namespace sk {

class HeadlessClock final : public Clock {
 public:
  explicit HeadlessClock(Date today) : today_(today) {}
  std::uint32_t ticks() override { return ticks_; }
  Date today() override { return today_; }
  TimeOfDay time_of_day() override {
    const auto seconds = static_cast<int>(static_cast<double>(ticks_) / kTicksPerSecond) % 86400;
    return {seconds / 3600, seconds / 60 % 60, seconds % 60};
  }
  void sleep_ticks(int n) override { advance(n); }
  void advance(int n) {
    if (n > 0) ticks_ += static_cast<std::uint32_t>(n);
  }

 private:
  Date today_;
  std::uint32_t ticks_ = 0;
};

}  // namespace sk
