// The PC keyboard as the BIOS offers it: "is a key waiting", read the keystroke (scan code in
// the high byte, character in the low byte) and the shift state that came with it.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace sk {

// Shift-state bits, as the BIOS keeps them.
namespace shift {
inline constexpr std::uint8_t kRightShift = 0x01;
inline constexpr std::uint8_t kLeftShift = 0x02;
inline constexpr std::uint8_t kCtrl = 0x04;
inline constexpr std::uint8_t kAlt = 0x08;
}  // namespace shift

struct KeyStroke {
  std::uint16_t word = 0;  // BIOS key word: scan code << 8 | character
  std::uint8_t shift = 0;  // shift state while the key was pressed
  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
  std::uint8_t scan() const { return static_cast<std::uint8_t>(word >> 8); }
  std::uint8_t character() const { return static_cast<std::uint8_t>(word & 0xFF); }
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Is a keystroke waiting? Never blocks. A scripted keyboard types its next key here, and
  // only here, when its buffer is empty.
  virtual bool poll() = 0;
  // The waiting keystroke; only after poll() returned true.
  virtual KeyStroke read() = 0;
  // Is a further keystroke already waiting behind the one just read? Never types a key.
  virtual bool more_waiting() = 0;
  // Blocks until input may have arrived, a signal came, or about one clock tick passed.
  virtual void wait() = 0;
  // Blocks while nothing the caller knows of can change: until input may have arrived, a
  // signal came, or `deadline` passed (none: the caller waits only for input). A keyboard
  // whose own time is due sooner (a timed key) wakes sooner. A keyboard that models time tick
  // by tick waits one tick, as wait() does.
  virtual void wait_idle(std::optional<std::chrono::milliseconds> deadline) {
    (void)deadline;
    wait();
  }
};

}  // namespace sk
