// One step of a key script: a keystroke, clock ticks passing with no key waiting, or the
// break notification.
#pragma once

#include <cstdint>

#include "core/keyboard.h"

namespace sk {

struct ScriptStep {
  enum class Kind : std::uint8_t { kKey, kIdle, kBreak };
  Kind kind = Kind::kKey;
  KeyStroke stroke{};  // kKey
  int ticks = 0;       // kIdle
  friend bool operator==(const ScriptStep&, const ScriptStep&) = default;
};

}  // namespace sk
