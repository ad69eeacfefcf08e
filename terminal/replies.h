// The answers a terminal gives to the queries the session sends at start: the kitty keyboard
// flags report (CSI ? flags u), the terminal's name and version (DCS > | text ST), the SGR
// setting read back after a 24-bit background was set (DCS 1 $ r params m ST), and the
// primary device attributes (CSI ? ... c), which every terminal sends and so ends the wait.
// Anything else that arrived meanwhile is the user's typing and is kept, in order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

// The 24-bit background the session sets before it reads the SGR setting back: a terminal
// that takes 24-bit colour reports this colour again, others an approximation or nothing.
inline constexpr std::string_view kDirectColourProbe = "\x1b[48;2;1;2;3m";

struct TerminalReplies {
  bool kitty_keyboard = false;      // the terminal reported its keyboard flags
  bool device_attributes = false;   // the terminal answered the attributes request
  bool direct_colour = false;       // the SGR setting came back with the probe's colour
  std::string version;              // e.g. "XTerm(379)", "kitty(0.26.5)"; empty: no answer
  std::vector<std::uint8_t> other;  // bytes that belong to no answer
};

TerminalReplies scan_terminal_replies(std::span<const std::uint8_t> bytes);

}  // namespace sk
