#include "devices/system_clock.h"

#include <cmath>

namespace sk {

namespace {

timespec now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t;
}

double seconds_between(const timespec& a, const timespec& b) {
  return static_cast<double>(b.tv_sec - a.tv_sec) +
         static_cast<double>(b.tv_nsec - a.tv_nsec) / 1e9;
}

}  // namespace

SystemClock::SystemClock(std::optional<Date> fixed_date) : fixed_date_(fixed_date), start_(now()) {}

std::uint32_t SystemClock::ticks() {
  const double t = std::floor(seconds_between(start_, now()) * kTicksPerSecond);
  // The counter wraps like any 32-bit counter; after 7 years of running.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(t));
}

Date local_date() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&t, &local)) return Date{};
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

TimeOfDay SystemClock::time_of_day() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&t, &local)) return TimeOfDay{};
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec};
}

Date SystemClock::today() { return fixed_date_ ? *fixed_date_ : local_date(); }

std::optional<std::chrono::milliseconds> SystemClock::until_tick(std::uint32_t tick) {
  const std::int32_t ahead = static_cast<std::int32_t>(tick - ticks());
  if (ahead <= 0) return std::chrono::milliseconds(0);
  // Rounded up, so that a wake-up finds the tick reached.
  const double seconds =
      static_cast<double>(tick) / kTicksPerSecond - seconds_between(start_, now());
  return std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000) + 1);
}

void SystemClock::sleep_ticks(int n) {
  if (n <= 0) return;
  // Sleep until the tick n ticks ahead of the current one, so that a run of short waits
  // keeps to the tick rate instead of adding up rounding.
  const std::uint32_t target = ticks() + static_cast<std::uint32_t>(n);
  while (static_cast<std::int32_t>(ticks() - target) < 0) {
    const double until =
        (std::floor(seconds_between(start_, now()) * kTicksPerSecond) + 1) / kTicksPerSecond + 1e-6;
    timespec wake = start_;
    const double whole = std::floor(until);
    wake.tv_sec += static_cast<time_t>(whole);
    wake.tv_nsec += static_cast<long>((until - whole) * 1e9);
    if (wake.tv_nsec >= 1000000000L) {
      wake.tv_sec += 1;
      wake.tv_nsec -= 1000000000L;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr);  // EINTR: loop again
  }
}

}  // namespace sk
