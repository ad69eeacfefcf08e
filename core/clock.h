// The PC clock: a tick counter at 18.2 ticks a second, and today's date.
#pragma once

#include <cstdint>

namespace sk {

inline constexpr double kTicksPerSecond = 1193182.0 / 65536.0;  // 18.2065

struct Date {
  int year = 1992;
  int month = 1;
  int day = 1;
  friend bool operator==(const Date&, const Date&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint32_t ticks() = 0;
  virtual Date today() = 0;
  virtual void sleep_ticks(int n) = 0;
};

}  // namespace sk
