// The keyboard of a terminal run: reads the terminal's input bytes, decodes them into PC
// keystrokes and keeps them in a buffer like the BIOS's (15 keystrokes; more are dropped, as
// the BIOS does when its buffer is full). Ctrl-Break raises the break flag. A lone ESC is
// decided after a short quiet time. On the Linux console the real shift state tells apart the
// keys whose bytes carry no modifiers (Ctrl-Enter, Ctrl-Esc, Shift-Esc, Ctrl-Left ...).
// Keys that arrive while the session ignores keys (its terminal too small) are dropped, but
// for Esc and Ctrl-C, which end the run there.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/break_flag.h"
#include "core/keyboard.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal_input.h"

namespace sk {

// The terminal's input has ended (hang-up, closed descriptor): no key can come any more.
class TerminalInputClosed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The user asked to quit while keys were ignored (Esc or Ctrl-C under the "too small"
// notice): the run ends at once, as a normal end.
class TerminalQuit : public std::runtime_error {
 public:
  TerminalQuit() : std::runtime_error("the user quit") {}
};

class TerminalKeyboard final : public Keyboard {
 public:
  static constexpr std::size_t kBufferSize = 15;

  struct Options {
    // How long input must stay quiet before a lone ESC counts as the Esc key. Terminals send
    // a sequence in one write, so a few milliseconds suffice even over ssh or tmux.
    std::chrono::milliseconds esc_timeout{15};
    // The shift state held now (shift:: bits), where the system can tell it; empty where not.
    std::function<std::uint8_t()> shift_state;

    // Options for the terminal on fd with the given TERM: on the Linux console the shift
    // state is read with TIOCLINUX, when the console answers it.
    static Options for_terminal(int fd, std::string_view term);
  };

  TerminalKeyboard(TerminalInput& input, BreakFlag& break_flag, Options options);

  // Throws TerminalInputClosed once the input has ended and no keystroke is left, and
  // TerminalQuit once the user has asked to quit.
  bool poll() override;
  KeyStroke read() override;
  // Reads what has arrived, so a key typed meanwhile counts as waiting.
  bool more_waiting() override;
  // Waits for input, a signal, the end of the ESC wait, the session's next timed service (a
  // blink phase) or about one clock tick; reads what arrived, then lets the terminal session
  // handle a resume, a resize or the blink.
  void wait() override;
  // As wait(), with the caller's deadline in place of the tick: with none, and nothing of its
  // own due, it sleeps until input or a signal comes.
  void wait_idle(std::optional<std::chrono::milliseconds> deadline) override;

 private:
  void take_early();
  // Reads what input is there without blocking, decodes it and fills the buffer.
  void pump();
  void collect();

  TerminalInput& input_;
  BreakFlag& break_flag_;
  Options options_;
  KeyDecoder decoder_;
  std::deque<KeyStroke> buffer_;
  std::chrono::steady_clock::time_point last_input_;
  std::string closed_;        // why the input ended; empty while it lasts
  bool early_taken_ = false;  // the session's early input fed to the decoder
  bool quit_ = false;         // Esc or Ctrl-C while keys were ignored
};

}  // namespace sk
