// Blinking text (the attribute's blink bit) on terminals that do not blink it themselves: the
// program shows the blinking cells in the on phase and blanks them (their background alone) in
// the off phase, changing phase at the rate of a PC's text screen. Which terminals need it is
// told by their answer to the version query, TERM and TERM_PROGRAM. Pure: the time is given.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "core/console.h"

namespace sk {

enum class BlinkMode : std::uint8_t {
  Auto,      // the program blinks where the terminal is known not to, else the terminal does
  Terminal,  // the terminal blinks (SGR 5)
  Program,   // the program blinks
  Off,       // nothing blinks: blinking cells are shown steady
};

// What the terminal identified as these does with Auto; other modes stand. `version` is the
// answer to the version query ("kitty(0.26.5)"); `alacritty_window` whether the variable
// alacritty sets for its children is there, which counts only when no terminal answered.
BlinkMode resolve_blink_mode(BlinkMode mode, std::string_view version, std::string_view term,
                             std::string_view term_program, bool alacritty_window);

class ProgramBlink {
 public:
  using Clock = std::chrono::steady_clock;
  // A VGA text screen changes phase every 16 of its 70 frames a second.
  static constexpr std::chrono::microseconds kHalfPeriod{16 * 1000000 / 70};

  ProgramBlink(BlinkMode mode, Clock::time_point start) : mode_(mode), start_(start) {}

  BlinkMode mode() const { return mode_; }
  // The console as the terminal should show it at `now`: the console itself where the terminal
  // blinks; else a copy with the blinking cells steady (Off) or in the phase of `now`.
  const Console& shown(const Console& console, Clock::time_point now);
  // Whether `now` is in another phase than the console last shown (Program mode only).
  bool phase_changed(Clock::time_point now) const;
  // How long from `now` until the next change of phase; none where the program does not blink
  // or nothing shown blinks.
  std::optional<std::chrono::milliseconds> until_next_phase(Clock::time_point now) const;

 private:
  bool on_phase(Clock::time_point now) const;

  BlinkMode mode_;
  Clock::time_point start_;
  bool shown_on_ = true;
  bool any_blinking_ = false;  // in the console last shown
  // Made at the first frame it is needed for: where the terminal blinks, never.
  std::optional<Console> copy_;
};

}  // namespace sk
