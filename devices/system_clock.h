// The real clock: the PC's tick counter, 18.2 ticks a second counted from when the clock was
// made, and today's date from local time unless a fixed date was given (--date).
#pragma once

#include <ctime>
#include <optional>

#include "core/clock.h"

namespace sk {

// Today's date in local time.
Date local_date();

class SystemClock final : public Clock {
 public:
  explicit SystemClock(std::optional<Date> fixed_date = std::nullopt);
  std::uint32_t ticks() override;
  Date today() override;
  // Local time, also when the date is fixed.
  TimeOfDay time_of_day() override;
  // Sleeps until n ticks after now; signals do not cut the sleep short.
  void sleep_ticks(int n) override;
  std::optional<std::chrono::milliseconds> until_tick(std::uint32_t tick) override;

 private:
  std::optional<Date> fixed_date_;
  timespec start_{};
};

}  // namespace sk
