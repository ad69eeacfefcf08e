#include "input/key_reader.h"

#include "input/key_codes.h"
#include "input/key_translation.h"

namespace sk {

KeyReader::KeyReader(Platform& platform, InputSettings settings)
    : platform_(platform), settings_(settings) {}

std::uint16_t KeyReader::read_key(bool honour_hot_keys) {
  Console& console = platform_.console;
  Keyboard& keyboard = platform_.keyboard;
  for (;;) {
    platform_.presenter.waiting_for_key(console);
    const std::uint32_t idle_since = platform_.clock.ticks();
    bool interrupted = false;
    while (!keyboard.poll()) {
      const std::uint32_t idle = platform_.clock.ticks() - idle_since;
      if (settings_.blank_ticks > 0 && idle >= static_cast<std::uint32_t>(settings_.blank_ticks) &&
          console.display_on()) {
        console.set_display(false);
        platform_.presenter.refresh(console);
      }
      if (platform_.break_flag.take()) {
        platform_.trace.break_seen();
        if (on_break_) on_break_();
        interrupted = true;
        break;
      }
      // Asleep until a key, a signal or the moment the display blanks: nothing else changes.
      std::optional<std::chrono::milliseconds> deadline;
      if (settings_.blank_ticks > 0 && console.display_on())
        deadline = platform_.clock.until_tick(idle_since +
                                              static_cast<std::uint32_t>(settings_.blank_ticks));
      keyboard.wait_idle(deadline);
    }
    if (interrupted) continue;  // the stop box was up: show the screen again and wait on
    const KeyStroke stroke = keyboard.read();
    if (!console.display_on()) {
      // The key that wakes a blanked display only wakes it.
      console.set_display(true);
      continue;
    }
    const std::uint16_t code = translate_key(stroke, keyboard.more_waiting());
    if (code == 0) continue;
    last_key_ = code;
    platform_.trace.key(code);
    // No help topic exists in this program, so F1 and Shift-F1 arrive as ordinary keys.
    if (honour_hot_keys && hot_keys_.matches(code)) {
      hot_key_mark_ = true;
      return key::kEnter;
    }
    hot_key_mark_ = false;
    return code;
  }
}

void KeyReader::beep(int frequency, int duration) {
  // The standard beep: 150 Hz for 16 hundredths of a second, two clock ticks.
  constexpr int kStandardHz = 150, kStandardHundredths = 16;
  // Below this a "tone" only waits.
  constexpr int kLowestTone = 100;
  if (frequency == -1) frequency = kStandardHz;
  if (duration == -1) duration = kStandardHundredths;
  // A clock tick lasts 5.5 hundredths of a second (18.2 ticks a second); whole ticks only.
  const int ticks = duration > 0 ? duration * 10 / 55 : 0;
  // A negative frequency switches the sound on (duration not 0) or off.
  if (frequency < 0) {
    settings_.sound = duration != 0;
    return;
  }
  if (frequency < kLowestTone) {
    platform_.clock.sleep_ticks(ticks);
    return;
  }
  if (!settings_.sound) return;
  platform_.speaker.tone(frequency, ticks);
  platform_.trace.beep(frequency, ticks);
  platform_.clock.sleep_ticks(ticks);
}

}  // namespace sk
