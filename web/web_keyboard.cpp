#include "web/web_keyboard.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "core/clock.h"
#include "web/page_calls.h"

namespace sk {

bool WebKeyboard::poll() {
  if (buffer_) return true;
  for (;;) {
    const int entry = skdemo_page_take_key();
    if (entry < 0) return false;
    switch (entry >> 24) {
      case page_key::kKeystroke:
        buffer_ = KeyStroke{static_cast<std::uint16_t>(entry & 0xFFFF),
                            static_cast<std::uint8_t>(entry >> 16 & 0xFF)};
        return true;
      case page_key::kBreak:
        // Not a keystroke: the key reader finds the flag while it waits.
        break_flag_.raise();
        return false;
      case page_key::kRestart: throw RunRestart{};
      case page_key::kTakeOver:
        if (touring_ && touring_()) {
          buffer_ = KeyStroke{};
          return true;
        }
        break;
      default: break;  // nothing the page sends
    }
  }
}

KeyStroke WebKeyboard::read() {
  // Without a successful poll() first, this gives a default KeyStroke.
  const KeyStroke k = buffer_.value_or(KeyStroke{});
  buffer_.reset();
  return k;
}

bool WebKeyboard::more_waiting() { return skdemo_page_keys_waiting() != 0; }

void WebKeyboard::wait() {
  static const int kTickMs = static_cast<int>(std::lround(1000.0 / kTicksPerSecond));
  skdemo_page_wait_for_key(kTickMs);
}

void WebKeyboard::wait_idle(std::optional<std::chrono::milliseconds> deadline) {
  // A Ctrl-Break or a restart is an entry of the key queue, so it wakes this wait too.
  skdemo_page_wait_for_key(
      deadline ? static_cast<int>(std::clamp<std::int64_t>(deadline->count(), 0, INT_MAX)) : -1);
}

}  // namespace sk
