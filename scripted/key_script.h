// The key script of a headless run: tokens separated by white space, each a key name with
// optional Shift-, Ctrl- and Alt- prefixes ("Enter", "Ctrl-Esc", "Alt-F1"), one printable
// character typed as itself ("b", "7", "é"), "Idle:N" (N clock ticks pass with no key
// waiting) or "Ctrl-Break" (the break notification). A keys file also has "#" comments, from
// a token that begins with "#" to the end of the line. Errors are values that say where and
// what was expected.
#pragma once

#include <functional>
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

// Reads a key script as it arrives, in pieces of any size: each step is handed on as soon as
// its token is complete, and nothing is kept but the token being read, so that a script of any
// length takes the same memory.
class KeyScriptReader {
 public:
  using StepSink = std::function<void(const ScriptStep&)>;
  // A keys file (comments; lines and tokens counted per line) named `source` in errors, or the
  // text of --keys (tokens counted through the whole text).
  KeyScriptReader(std::string source, bool keys_file);
  // Reads on; false once the script has an error, and then error() says what.
  bool read(std::string_view text, const StepSink& sink);
  // The end of the script, which ends its last token.
  bool finish(const StepSink& sink);
  const std::optional<KeyScriptError>& error() const { return error_; }

 private:
  void next_line();
  void end_token(const StepSink& sink);

  std::string source_;
  bool file_;
  int line_;
  int token_number_ = 0;
  bool in_comment_ = false;
  bool in_token_ = false;
  bool cut_ = false;  // the token was longer than any key name, and only its start kept
  std::string token_;
  std::optional<KeyScriptError> error_;
};

// The text of --keys.
KeyScript parse_key_script(std::string_view text);
// The contents of a keys file; source names it in errors.
KeyScript parse_key_file(std::string_view contents, std::string_view source);
// Reads and parses a keys file; a file that cannot be read is an error too.
KeyScript load_key_file(const std::string& path);
// Reads a keys file through `reader`, a piece at a time; false when it cannot be read (then
// without an error in the reader) or has an error.
bool read_key_file(const std::string& path, KeyScriptReader& reader,
                   const KeyScriptReader::StepSink& sink);
// Whether a keys file, or --keys text, reads without error, keeping none of its steps.
std::optional<KeyScriptError> check_key_file(const std::string& path);
std::optional<KeyScriptError> check_key_script(std::string_view text);

// One token to its step, or what was expected instead.
struct TokenResult {
  std::optional<ScriptStep> step;
  std::string expected;
};
TokenResult parse_key_token(std::string_view token);

}  // namespace sk
