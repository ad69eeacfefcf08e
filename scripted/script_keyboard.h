// The keyboard of a headless run: types the keys of a key script, one at a time, and only
// when the program polls an empty buffer, so no key is ever typed ahead. Idle steps let clock
// ticks pass and Ctrl-Break steps raise the break flag; a poll after the last step throws
// KeysExhausted, which ends the run with exit code 3.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/break_flag.h"
#include "core/keyboard.h"
#include "scripted/headless_clock.h"
#include "scripted/key_script.h"

namespace sk {

// The program asked for a key that the script no longer has. Thrown from poll(), so it
// unwinds from wherever the program waits; the program catches it at the top.
class KeysExhausted : public std::runtime_error {
 public:
  KeysExhausted()
      : std::runtime_error("the key script ran out while the program waited for a key") {}
};

class ScriptKeyboard final : public Keyboard {
 public:
  ScriptKeyboard(std::vector<ScriptStep> steps, HeadlessClock& clock, BreakFlag& break_flag)
      : steps_(std::move(steps)), clock_(clock), break_flag_(break_flag) {}

  // Types the next key when the buffer is empty. An Idle or Ctrl-Break step returns false.
  bool poll() override;
  KeyStroke read() override;
  // Never true: a key is typed only into an empty buffer.
  bool more_waiting() override { return false; }
  // Nothing to wait for: time passes only by Idle steps.
  void wait() override {}

  // Steps not yet taken.
  std::size_t remaining() const { return steps_.size() - next_; }

 private:
  std::vector<ScriptStep> steps_;
  std::size_t next_ = 0;
  std::optional<KeyStroke> buffer_;
  HeadlessClock& clock_;
  BreakFlag& break_flag_;
};

}  // namespace sk
