#include "web/web_clock.h"

#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <ctime>

#include "web/page_calls.h"

namespace sk {

WebClock::WebClock(std::optional<Date> date) : date_(date), start_ms_(emscripten_get_now()) {}

std::uint32_t WebClock::ticks() {
  return static_cast<std::uint32_t>((emscripten_get_now() - start_ms_) * kTicksPerSecond / 1000.0);
}

Date WebClock::today() {
  if (date_) return *date_;
  const int d = skdemo_page_today();
  // 19991231 splits into 1999, 12 and 31.
  return {d / 10000, d / 100 % 100, d % 100};
}

// The C library of the page takes local time from the browser.
TimeOfDay WebClock::time_of_day() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&t, &local)) return TimeOfDay{};
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec};
}

std::optional<std::chrono::milliseconds> WebClock::until_tick(std::uint32_t tick) {
  if (static_cast<std::int32_t>(tick - ticks()) <= 0) return std::chrono::milliseconds(0);
  // Rounded up, so that a wake-up finds the tick reached.
  const double ms = tick * 1000.0 / kTicksPerSecond - (emscripten_get_now() - start_ms_);
  return std::chrono::milliseconds(static_cast<std::int64_t>(ms) + 1);
}

void WebClock::sleep_ticks(int n) {
  // Rounds to the nearest millisecond; zero or a negative count returns without suspending the
  // program.
  if (n > 0) skdemo_page_sleep(static_cast<int>(std::lround(n * 1000.0 / kTicksPerSecond)));
}

}  // namespace sk
