// What the terminal keyboard needs of the terminal session: the descriptor to read keys from,
// bytes that arrived before the keyboard existed (while the session asked the terminal about
// itself), a chance to service suspend, resume, resize and the program's own blinking while
// the program waits for a key, whether keys are to be acted on at all just now, and whether
// the user has asked to quit meanwhile.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace sk {

class TerminalInput {
 public:
  virtual ~TerminalInput() = default;
  virtual int input_fd() const = 0;
  // Input bytes read early; returned once, then empty.
  virtual std::vector<std::uint8_t> take_early_input() = 0;
  // Handles a pending resume or resize (mode setting, full repaint) and a change of blink
  // phase. Cheap when nothing is pending; called each time the keyboard wakes from waiting.
  virtual void service() = 0;
  // How soon service() has something to do by the clock (a blink phase); none: only on events.
  virtual std::optional<std::chrono::milliseconds> service_due() const { return std::nullopt; }
  // Whether keys typed now are dropped unread by the program, as while the terminal is too
  // small to show it: keys the user cannot see the effect of must have none.
  virtual bool keys_ignored() const { return false; }
  // Whether Ctrl-C asked to quit while keys were ignored (the session notes the signal).
  virtual bool quit_asked() const { return false; }
};

}  // namespace sk
