// The keyboard of the web page: takes keystrokes from the page's key queue, which the page fills
// from the browser's key events (at most a BIOS buffer's worth), and suspends the program in
// wait() until a key arrives or a clock tick has passed, and while idle until a key arrives or
// the caller's moment comes, with no wake-up between. A queued Ctrl-Break raises the break
// flag; a request to restart the tour ends the run by throwing RunRestart. A request to take over
// from the tour (a tap on the screen) is a keystroke while the tour has the keyboard, which the
// tour swallows as it does any first key, and nothing afterwards.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "core/break_flag.h"
#include "core/keyboard.h"

namespace sk {

// The user asked for the tour from the start: unwinds the running program to the page's run loop.
struct RunRestart {};

class WebKeyboard final : public Keyboard {
 public:
  explicit WebKeyboard(BreakFlag& break_flag) : break_flag_(break_flag) {}

  // touring() tells whether a tour on top of this keyboard still has it.
  void follow_tour(std::function<bool()> touring) { touring_ = std::move(touring); }

  bool poll() override;
  KeyStroke read() override;
  bool more_waiting() override;
  void wait() override;
  void wait_idle(std::optional<std::chrono::milliseconds> deadline) override;

 private:
  BreakFlag& break_flag_;
  std::optional<KeyStroke> buffer_;
  std::function<bool()> touring_;
};

}  // namespace sk
