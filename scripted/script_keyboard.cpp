#include "scripted/script_keyboard.h"

namespace sk {

bool ScriptKeyboard::poll() {
  if (buffer_) return true;
  if (next_ == steps_.size()) throw KeysExhausted();
  const ScriptStep& step = steps_[next_++];
  switch (step.kind) {
    case ScriptStep::Kind::kKey: buffer_ = step.stroke; return true;
    case ScriptStep::Kind::kIdle: clock_.advance(step.ticks); return false;
    case ScriptStep::Kind::kBreak: break_flag_.raise(); return false;
  }
  return false;
}

KeyStroke ScriptKeyboard::read() {
  // Reading without a waiting key is a caller's slip; like the BIOS, hand back nothing.
  const KeyStroke k = buffer_.value_or(KeyStroke{});
  buffer_.reset();
  return k;
}

}  // namespace sk
