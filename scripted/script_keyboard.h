// The keyboard of a headless run: types the keys of a key script, one at a time, and only
// when the program polls an empty buffer, so no key is ever typed ahead. Idle steps let clock
// ticks pass and Ctrl-Break steps raise the break flag; a poll after the last step throws
// KeysExhausted, which ends the run with exit code 3, and one after a step that could not be
// read throws KeyScriptFailed.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/break_flag.h"
#include "core/keyboard.h"
#include "scripted/headless_clock.h"
#include "scripted/step_source.h"

namespace sk {

// The program asked for a key that the script no longer has. Thrown from poll(), so it
// unwinds from wherever the program waits; the program catches it at the top.
class KeysExhausted : public std::runtime_error {
 public:
  KeysExhausted()
      : std::runtime_error("the key script ran out while the program waited for a key") {}
};

// The rest of the key script could not be read (a keys file that changed during the run and
// no longer parses); the run ends as a failure, with the message.
class KeyScriptFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptKeyboard final : public Keyboard {
 public:
  // Steps taken from `steps` as they are typed; it must outlive the keyboard.
  ScriptKeyboard(StepSource& steps, HeadlessClock& clock, BreakFlag& break_flag)
      : steps_(steps), clock_(clock), break_flag_(break_flag) {}
  // Steps of its own.
  ScriptKeyboard(std::vector<ScriptStep> steps, HeadlessClock& clock, BreakFlag& break_flag)
      : own_(std::make_unique<StepList>(std::move(steps))),
        steps_(*own_),
        clock_(clock),
        break_flag_(break_flag) {}
  ScriptKeyboard(const ScriptKeyboard&) = delete;
  ScriptKeyboard& operator=(const ScriptKeyboard&) = delete;

  // Types the next key when the buffer is empty. An Idle or Ctrl-Break step returns false.
  bool poll() override;
  KeyStroke read() override;
  // Never true: a key is typed only into an empty buffer.
  bool more_waiting() override { return false; }
  // Nothing to wait for: time passes only by Idle steps.
  void wait() override {}

 private:
  std::unique_ptr<StepList> own_;
  StepSource& steps_;
  std::optional<KeyStroke> buffer_;
  HeadlessClock& clock_;
  BreakFlag& break_flag_;
};

}  // namespace sk
