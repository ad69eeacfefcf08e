// The key script of a headless run: tokens separated by white space, each a key name with
// optional Shift-, Ctrl- and Alt- prefixes ("Enter", "Ctrl-Esc", "Alt-F1"), one printable
// character typed as itself ("b", "7", "é"), "Idle:N" (N clock ticks pass with no key
// waiting) or "Ctrl-Break" (the break notification). A keys file also has "#" comments, from
// a token that begins with "#" to the end of the line. Errors are values that say where and
// what was expected.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/keyboard.h"

namespace sk {

struct ScriptStep {
  enum class Kind : std::uint8_t { kKey, kIdle, kBreak };
  Kind kind = Kind::kKey;
  KeyStroke stroke{};  // kKey
  int ticks = 0;       // kIdle
  friend bool operator==(const ScriptStep&, const ScriptStep&) = default;
};

inline constexpr int kMaxIdleTicks = 100'000'000;  // about two months of clock ticks

struct KeyScriptError {
  std::string source;  // "--keys" or the keys file's path
  int line = 0;        // from 1 in a keys file; 0 in --keys text
  int token = 0;       // from 1, counted in the line of a keys file, in the whole --keys text
  std::string text;    // the token as written
  std::string expected;
  // One line for the user, e.g. `keys.txt:3: token 2 "Ctrl-1": expected ...`.
  std::string message() const;
};

struct KeyScript {
  std::vector<ScriptStep> steps;
  std::optional<KeyScriptError> error;  // set when the script could not be read
  bool ok() const { return !error; }
};

// The text of --keys.
KeyScript parse_key_script(std::string_view text);
// The contents of a keys file; source names it in errors.
KeyScript parse_key_file(std::string_view contents, std::string_view source);
// Reads and parses a keys file; a file that cannot be read is an error too.
KeyScript load_key_file(const std::string& path);

// One token to its step, or what was expected instead.
struct TokenResult {
  std::optional<ScriptStep> step;
  std::string expected;
};
TokenResult parse_key_token(std::string_view token);

}  // namespace sk
