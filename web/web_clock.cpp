#include "web/web_clock.h"

#include <emscripten.h>

#include <cmath>

#include "web/page_calls.h"

namespace sk {

WebClock::WebClock(std::optional<Date> date) : date_(date), start_ms_(emscripten_get_now()) {}

std::uint32_t WebClock::ticks() {
  return static_cast<std::uint32_t>((emscripten_get_now() - start_ms_) * kTicksPerSecond / 1000.0);
}

Date WebClock::today() {
  if (date_) return *date_;
  const int d = skdemo_page_today();
  return {d / 10000, d / 100 % 100, d % 100};
}

void WebClock::sleep_ticks(int n) {
  if (n > 0) skdemo_page_sleep(static_cast<int>(std::lround(n * 1000.0 / kTicksPerSecond)));
}

}  // namespace sk
