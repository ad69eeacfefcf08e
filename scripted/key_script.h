// The key script of a headless run: tokens separated by white space, each a key name with
// optional Shift-, Ctrl- and Alt- prefixes ("Enter", "Ctrl-Esc", "Alt-F1"), one printable
// character typed as itself ("b", "7", "é"), "Idle:N" (N clock ticks pass with no key
// waiting) or "Ctrl-Break" (the break notification). A keys file also has "#" comments, from
// a token that begins with "#" to the end of the line. Errors are values that say where and
// what was expected. A script is read a step at a time, so that a run never holds it whole;
// the whole-script parsers below are the same reader, drained.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scripted/script_step.h"
#include "scripted/step_source.h"

namespace sk {

class InputFile;

inline constexpr int kMaxIdleTicks = 100'000'000;  // about two months of clock ticks
// The longest token of a keys file; the longest name with every modifier is some 20 bytes.
inline constexpr std::size_t kMaxTokenBytes = 256;

struct KeyScriptError {
  std::string source;  // "--keys" or the keys file's path
  int line = 0;        // from 1 in a keys file; 0 in --keys text
  int token = 0;       // from 1, counted in the line of a keys file, in the whole --keys text
  std::string text;    // the token as written
  std::string expected;
  // One line for the user, e.g. `keys.txt:3: token 2 "Ctrl-1": expected ...`, the source and
  // the token shown with their control characters escaped and cut when long.
  std::string message() const;
};

struct KeyScript {
  std::vector<ScriptStep> steps;
  std::optional<KeyScriptError> error;  // set when the script could not be read
  bool ok() const { return !error; }
};

// The steps of a key script in order, read as they are asked for. After the first error it
// gives no more steps.
class KeyScriptReader final : public StepSource {
 public:
  // The text of --keys, which must outlive the reader.
  explicit KeyScriptReader(std::string_view keys_text);
  // A keys file whose bytes `more` gives a piece at a time (each valid until the next call,
  // empty at the end); source names it in errors. It is read a token at a time, never a whole
  // line.
  KeyScriptReader(std::function<std::string_view()> more, std::string source);

  std::optional<ScriptStep> next() override;
  std::optional<std::string> failure() const override;
  const std::optional<KeyScriptError>& error() const { return error_; }
  // Ends the script with an error of the whole file ("cannot read the keys file: why").
  void fail_to_read(const std::string& why);

 private:
  std::optional<std::string_view> take_file_token();
  bool fill();  // false at the end of the keys file

  std::function<std::string_view()> more_;  // none: the --keys text, all in rest_
  bool ended_ = false;                      // more_ gave the end
  std::string source_;
  std::string token_;      // the keys file's token being read
  std::string_view rest_;  // of the --keys text, or of the keys file's piece, not yet read
  int line_number_ = 0;
  int token_number_ = 0;
  std::optional<KeyScriptError> error_;
};

// A keys file read line by line: from the disk, or from its contents held in memory (standard
// input, which can be read only once). A file that cannot be read, one that is not a regular
// file and one larger than the limit are errors of the script.
inline constexpr std::size_t kMaxKeyFileBytes = 64u << 20;
class KeyFile final : public StepSource {
 public:
  explicit KeyFile(const std::string& path);
  // Contents that must outlive the reader.
  KeyFile(std::string_view contents, std::string source);
  ~KeyFile() override;
  KeyFile(const KeyFile&) = delete;
  KeyFile& operator=(const KeyFile&) = delete;

  std::optional<ScriptStep> next() override;
  std::optional<std::string> failure() const override { return reader_.failure(); }
  const std::optional<KeyScriptError>& error() const { return reader_.error(); }

 private:
  std::string open_error_;           // why the file could not be opened
  std::unique_ptr<InputFile> file_;  // when it reads a file on disk
  std::string_view contents_;        // when it reads contents in memory: those not yet given
  KeyScriptReader reader_;
};

// The whole script read, every step kept; the first error stops the reading.
// The text of --keys.
KeyScript parse_key_script(std::string_view text);
// The contents of a keys file; source names it in errors.
KeyScript parse_key_file(std::string_view contents, std::string_view source);
// Reads and parses a keys file ("-": standard input).
KeyScript load_key_file(const std::string& path);
// Standard input read whole into `text`, for the keys file "-"; or why it could not be.
std::optional<KeyScriptError> read_standard_input(std::string& text);

// One token to its step, or what was expected instead.
struct TokenResult {
  std::optional<ScriptStep> step;
  std::string expected;
};
TokenResult parse_key_token(std::string_view token);

}  // namespace sk
