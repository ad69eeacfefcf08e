// The clock of the web page: ticks counted from the browser's monotonic clock since the run
// began, today's date fixed by the URL or the browser's own, and sleeps that suspend the
// program on a timer of the page (so the browser stays responsive while a tone plays).
#pragma once

#include <chrono>
#include <optional>

#include "core/clock.h"

namespace sk {

class WebClock final : public Clock {
 public:
  explicit WebClock(std::optional<Date> date);
  std::uint32_t ticks() override;
  Date today() override;
  TimeOfDay time_of_day() override;
  void sleep_ticks(int n) override;
  std::optional<std::chrono::milliseconds> until_tick(std::uint32_t tick) override;

 private:
  std::optional<Date> date_;
  double start_ms_;
};

}  // namespace sk
