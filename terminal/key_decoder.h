// Terminal input bytes to PC keystrokes, with no I/O of its own: legacy xterm/VT sequences
// (CSI and SS3, `~` forms, modifier parameters), the Linux console's, the kitty keyboard
// protocol, xterm modifyOtherKeys, Alt as an ESC prefix, control bytes and UTF-8 text.
//
// Where a terminal cannot tell a key apart, a chord stands in for it, in every encoding alike:
// Ctrl-J is Ctrl-Enter (some terminals send its byte, LF, for Ctrl-Enter), Ctrl-] is Ctrl-Esc,
// Ctrl-\ is Shift-Esc, and Ctrl-C (like Pause/Break) is the Ctrl-Break notification.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/keyboard.h"
#include "core/pc_keyboard.h"

namespace sk {

struct KeyEvent {
  enum class Kind : std::uint8_t {
    kKey,        // a key of the PC keyboard with a shift state
    kCharacter,  // a character with no key of its own, typed as an Alt-keypad entry
    kBreak,      // Ctrl-Break: a notification, not a keystroke
  };
  Kind kind = Kind::kKey;
  PcKey key = PcKey::kEsc;
  std::uint8_t shift = 0;      // kKey: shift:: bits
  std::uint8_t character = 0;  // kCharacter: the code page 437 byte
  // kKey: the bytes could not have told whether Shift, Ctrl or Alt were held (Enter, Esc,
  // Tab, Backspace, Space, cursor and function keys without a modifier parameter); a source
  // that knows the real shift state may supply it.
  bool shift_unknown = false;

  // The keystroke the PC keyboard gives; nothing for a break or a combination the BIOS
  // discards (Ctrl-1).
  std::optional<KeyStroke> keystroke() const;
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

class KeyDecoder {
 public:
  // Decodes what the bytes complete; a sequence cut off at the end is held for the next feed.
  void feed(std::span<const std::uint8_t> bytes);
  // The short wait after the last byte has passed: whatever is held is decided now, so a lone
  // ESC becomes Esc and a cut-off sequence is dropped.
  void expire();
  // Bytes are held, waiting for the rest of a sequence (the caller should time the wait).
  bool holding() const { return !held_.empty(); }
  // The events decoded so far, oldest first; they are given out once.
  std::vector<KeyEvent> take();

 private:
  void decode(bool expired);
  // Each decodes the unit at the front of `in` and returns how many bytes it used, or 0
  // when it needs more bytes (never when expired).
  std::size_t decode_unit(std::span<const std::uint8_t> in, bool expired);
  std::size_t decode_escape(std::span<const std::uint8_t> in, bool expired);
  std::size_t decode_csi(std::span<const std::uint8_t> in, bool expired);
  std::size_t decode_ss3(std::span<const std::uint8_t> in, bool expired);
  // `intro`: the length of the introducer, ESC P or its 8-bit form.
  std::size_t decode_dcs(std::span<const std::uint8_t> in, std::size_t intro, bool expired);
  // Inside a control string: drops its bytes up to and with its end; how many.
  std::size_t skip_control_string(std::span<const std::uint8_t> in, bool expired);
  std::size_t decode_utf8(std::span<const std::uint8_t> in, bool expired);
  void decode_ascii(std::uint8_t byte, std::uint8_t extra_shift);
  void dispatch_csi(std::span<const std::uint8_t> params, std::uint8_t final_byte);

  void emit_key(PcKey key, std::uint8_t shift, bool shift_unknown = false);
  void emit_code_point(std::uint32_t cp, std::uint8_t shift);
  void emit_character(char32_t cp);

  std::vector<std::uint8_t> held_;
  std::vector<KeyEvent> events_;
  bool in_control_string_ = false;  // a terminal's answer is being dropped
};

}  // namespace sk
