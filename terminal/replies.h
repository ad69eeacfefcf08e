// The answers a terminal gives to the keyboard-protocol query the session sends at start: the
// kitty keyboard flags report (CSI ? flags u) and the primary device attributes (CSI ? ... c).
// Anything else that arrived meanwhile is the user's typing and is kept, in order.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace sk {

struct TerminalReplies {
  bool kitty_keyboard = false;      // the terminal reported its keyboard flags
  bool device_attributes = false;   // the terminal answered the attributes request
  std::vector<std::uint8_t> other;  // bytes that belong to neither answer
};

TerminalReplies scan_terminal_replies(std::span<const std::uint8_t> bytes);

}  // namespace sk
