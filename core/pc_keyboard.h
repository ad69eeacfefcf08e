// The PC enhanced keyboard as data: every key a user can name, and the BIOS key word that the
// enhanced keyboard services (INT 16h, functions 10h/11h) return for it plain, with Shift,
// with Ctrl and with Alt. The terminal keyboard and the scripted keyboard both type through
// this one table, so a key gives the same keystroke whichever way it arrives.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/keyboard.h"

namespace sk {

// Keys of a US layout. The grey cursor block and the keypad are distinct keys: kPad7 is the
// keypad 7 with NumLock on (it types '7'), kPadHome the same key with NumLock off.
// clang-format off
enum class PcKey : std::uint8_t {
  kA, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM,
  kN, kO, kP, kQ, kR, kS, kT, kU, kV, kW, kX, kY, kZ,
  k1, k2, k3, k4, k5, k6, k7, k8, k9, k0,
  kGrave, kMinus, kEquals, kLeftBracket, kRightBracket, kBackslash,
  kSemicolon, kQuote, kComma, kPeriod, kSlash,
  kSpace, kEnter, kEsc, kTab, kBackspace,
  kIns, kDel, kHome, kEnd, kPgUp, kPgDn, kUp, kDown, kLeft, kRight,
  kPadIns, kPadDel, kPadHome, kPadEnd, kPadPgUp, kPadPgDn,
  kPadUp, kPadDown, kPadLeft, kPadRight, kPadBegin,
  kPad0, kPad1, kPad2, kPad3, kPad4, kPad5, kPad6, kPad7, kPad8, kPad9, kPadPoint,
  kPadStar, kPadMinus, kPadPlus, kPadSlash, kPadEnter,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kPrintScreen,
};
// clang-format on
inline constexpr int kPcKeyCount = static_cast<int>(PcKey::kPrintScreen) + 1;

// The key with the given offset from kA, k1 or kF1 (letters, digits 1-9 then 0, F-keys).
constexpr PcKey pc_key_after(PcKey first, int offset) {
  return static_cast<PcKey>(static_cast<int>(first) + offset);
}

// The name a key script and docs/keys.md use: "A", "1", "-", "Enter", "PgUp", "KpEnter", "F10".
std::string_view pc_key_name(PcKey key);
// Looks a name up, ignoring case.
std::optional<PcKey> pc_key_named(std::string_view name);

// The keystroke the BIOS returns for the key with the given shift state (shift:: bits), or
// nothing when the BIOS discards that combination (Ctrl-1, Alt with a keypad digit, which
// starts an Alt-keypad entry instead). Alt takes precedence over Ctrl, Ctrl over Shift, as in
// the BIOS; the whole shift state goes with the keystroke.
std::optional<KeyStroke> pc_keystroke(PcKey key, std::uint8_t shift_state = 0);

// The key that types a printable ASCII character on a US layout, and whether Shift is needed.
struct TypedChar {
  PcKey key;
  bool shifted;
};
std::optional<TypedChar> pc_key_for_char(char c);

// A character typed as an Alt-keypad entry: scan code 0, the character, Alt released.
constexpr KeyStroke alt_keypad_keystroke(std::uint8_t character) { return {character, 0}; }

}  // namespace sk
