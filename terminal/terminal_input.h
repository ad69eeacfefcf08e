// What the terminal keyboard needs of the terminal session: the descriptor to read keys from,
// bytes that arrived before the keyboard existed (while the session asked the terminal about
// its keyboard protocols), and a chance to service suspend, resume and resize while the
// program waits for a key.
#pragma once

#include <cstdint>
#include <vector>

namespace sk {

class TerminalInput {
 public:
  virtual ~TerminalInput() = default;
  virtual int input_fd() const = 0;
  // Input bytes read early; returned once, then empty.
  virtual std::vector<std::uint8_t> take_early_input() = 0;
  // Handles a pending resume or resize (mode setting, full repaint). Cheap when nothing is
  // pending; called each time the keyboard wakes from waiting.
  virtual void service() = 0;
};

}  // namespace sk
