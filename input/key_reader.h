// The key reader: waits for a keystroke (counting idle ticks, blanking the display after the
// blanking delay, noticing Ctrl-Break), translates it into a key code, keeps the key code
// register and tells hot keys apart. Also BEEP, which shares the clock and the sound switch.
#pragma once

#include <cstdint>
#include <functional>

#include "core/platform.h"
#include "input/hot_keys.h"

namespace sk {

struct InputSettings {
  int blank_ticks = 10920;  // 10 minutes; 0 never blanks
  bool sound = true;
};

class KeyReader {
 public:
  KeyReader(Platform& platform, InputSettings settings);

  // Reads one key. With honour_hot_keys a hot key is delivered as Enter (257) with the
  // hot-key mark set, the real code staying in the key code register.
  std::uint16_t read_key(bool honour_hot_keys = true);

  std::uint16_t last_key() const { return last_key_; }
  void set_last_key(std::uint16_t code) { last_key_ = code; }
  bool hot_key_mark() const { return hot_key_mark_; }
  void clear_hot_key_mark() { hot_key_mark_ = false; }
  HotKeys& hot_keys() { return hot_keys_; }

  // Called when a pending Ctrl-Break is found while waiting for a key (the stop box).
  void set_break_handler(std::function<void()> handler) { on_break_ = std::move(handler); }

  // BEEP(freq, dur): -1 omits an operand (150 Hz, 16 hundredths).
  void beep(int frequency = -1, int duration = -1);
  bool sound_on() const { return settings_.sound; }

 private:
  Platform& platform_;
  InputSettings settings_;
  HotKeys hot_keys_;
  std::uint16_t last_key_ = 0;
  bool hot_key_mark_ = false;
  std::function<void()> on_break_;
};

}  // namespace sk
