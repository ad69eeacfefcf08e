// The PC clock: a tick counter at 18.2 ticks a second, today's date and the time of day.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace sk {

inline constexpr double kTicksPerSecond = 1193182.0 / 65536.0;  // 18.2065

struct Date {
  int year = 1992;
  int month = 1;
  int day = 1;
  friend bool operator==(const Date&, const Date&) = default;
};

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint32_t ticks() = 0;
  virtual Date today() = 0;
  virtual TimeOfDay time_of_day() = 0;
  virtual void sleep_ticks(int n) = 0;
  // How long from now until the counter reaches `tick` (zero if it has); none for a clock that
  // moves only when told, whose ticks pass as its keyboard waits.
  virtual std::optional<std::chrono::milliseconds> until_tick(std::uint32_t tick) {
    (void)tick;
    return std::nullopt;
  }
};

}  // namespace sk
