/*
 * Turns key script text into a list of steps and stops at the first bad token. Text is cut at
 * white space, and parse_key_token tries each token as the break notification, idle time, a single
 * character and finally a key name with modifiers. Steps read before a bad token stay in the
 * result beside the error, so a caller has to look at ok() first. Option text is parsed as one
 * piece and a file line by line, which decides how tokens are counted and whether comments are
 * recognised.
 */
#include "scripted/key_script.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/cp437.h"
#include "core/pc_keyboard.h"
#include "core/utf8.h"

namespace sk {
namespace {

constexpr std::string_view kExpectedToken =
    "expected a key name (such as Enter, Esc, Ctrl-Enter, Up, F10, Alt-X), one printable "
    "character, Idle:N or Ctrl-Break";

// The cast matters because isspace is undefined for negative values, which UTF-8 bytes above 0x7F
// become where char is signed.
bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Consumes `prefix` from the front of `s`, ignoring case.
bool take_prefix(std::string_view& s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  // Reached only on a full match, so after a failure the caller can try another prefix on the same
  // view.
  s.remove_prefix(prefix.size());
  return true;
}

// The view a is a copy, so consuming it here leaves the caller's token whole.
bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && take_prefix(a, b);
}

TokenResult key_step(PcKey key, std::uint8_t state) {
  if (const std::optional<KeyStroke> k = pc_keystroke(key, state)) {
    return {ScriptStep{.kind = ScriptStep::Kind::kKey, .stroke = *k}, {}};
  }
  return {std::nullopt, "expected a combination the PC keyboard gives a keystroke for"};
}

// A single character: a US-layout key, or any other code page 437 character typed as an
// Alt-keypad entry.
std::optional<TokenResult> character_step(std::string_view token) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(token.data()),
                                            token.size());
  const Utf8Read r = read_utf8(bytes);
  // An empty optional means "not one character, try it as a key name", while a TokenResult holding
  // an error is final. "Enter" decodes to an E of length 1 against a token of 5, so it moves on.
  if (r.status != Utf8Read::Status::kOk || r.length != token.size()) return std::nullopt;
  if (r.cp < 0x80) {
    const std::optional<TypedChar> t = pc_key_for_char(static_cast<char>(r.cp));
    if (!t) return std::nullopt;
    return key_step(t->key, t->shifted ? shift::kLeftShift : 0);
  }
  const std::optional<std::uint8_t> b = cp437::byte_of(r.cp);
  if (!b || *b == 0) return TokenResult{std::nullopt, "expected a character of code page 437"};
  return TokenResult{ScriptStep{.kind = ScriptStep::Kind::kKey, .stroke = alt_keypad_keystroke(*b)},
                     {}};
}

TokenResult idle_step(std::string_view digits) {
  const std::string expected = "expected Idle:N with N a whole number of clock ticks from 0 to " +
                               std::to_string(kMaxIdleTicks);
  // Nine digits cannot exceed 999,999,999, so n cannot overflow a 32-bit int before the range
  // check after the loop. Leading zeros count towards the nine.
  if (digits.empty() || digits.size() > 9) return {std::nullopt, expected};
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return {std::nullopt, expected};
    n = n * 10 + (c - '0');
  }
  if (n > kMaxIdleTicks) return {std::nullopt, expected};
  return {ScriptStep{.kind = ScriptStep::Kind::kIdle, .ticks = n}, {}};
}

// Hands out views into the text, which must outlive them. Runs of white space give no empty
// tokens, so front() on a token is valid.
class Tokens {
 public:
  explicit Tokens(std::string_view text) : text_(text) {}
  std::optional<std::string_view> next() {
    while (pos_ < text_.size() && is_space(text_[pos_])) ++pos_;
    if (pos_ == text_.size()) return std::nullopt;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !is_space(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Parses the tokens of one piece of text (a line of a file, or the whole --keys text) onto
// `script`; false after an error.
bool parse_tokens(std::string_view text, bool comments, int line, const std::string& source,
                  int& token_number, KeyScript& script) {
  Tokens tokens(text);
  while (const std::optional<std::string_view> token = tokens.next()) {
    // Only a token's first character starts a comment, so "a#b" is still parsed as a token.
    // Returning true lets the following lines be read.
    if (comments && token->front() == '#') return true;
    ++token_number;
    TokenResult r = parse_key_token(*token);
    if (!r.step) {
      script.error =
          KeyScriptError{source, line, token_number, std::string(*token), std::move(r.expected)};
      return false;
    }
    script.steps.push_back(*r.step);
  }
  return true;
}

}  // namespace

// A line or token of 0 is left out, so a file that cannot be opened gives just its path and the
// reason.
std::string KeyScriptError::message() const {
  std::string m = source;
  if (line > 0) m += ":" + std::to_string(line);
  m += ": ";
  if (token > 0) m += "token " + std::to_string(token) + " \"" + text + "\": ";
  return m + expected;
}

TokenResult parse_key_token(std::string_view token) {
  if (same_ignoring_case(token, "Ctrl-Break")) {
    return {ScriptStep{.kind = ScriptStep::Kind::kBreak}, {}};
  }
  std::string_view rest = token;
  // Once the prefix matches, the token is committed to idle time: "Idle:x" reports the Idle form,
  // not the list of key names.
  if (take_prefix(rest, "Idle:")) return idle_step(rest);
  if (std::optional<TokenResult> c = character_step(token)) return std::move(*c);

  std::uint8_t state = 0;
  // Modifiers may come in any order, and a repeated one sets the same bit again. "Ctrl-Shift-F1"
  // takes Ctrl, then Shift, then a pass without a match ends the loop with "F1" left.
  for (bool more = true; more && rest.size() > 1;) {
    more = false;
    if (take_prefix(rest, "Shift-")) {
      state |= shift::kLeftShift;
      more = true;
    } else if (take_prefix(rest, "Ctrl-")) {
      state |= shift::kCtrl;
      more = true;
    } else if (take_prefix(rest, "Alt-")) {
      state |= shift::kAlt;
      more = true;
    }
  }
  // With a modifier, the key may be named by the character it types unshifted ("Ctrl-]")
  // or shifted ("Ctrl-!" is Ctrl-Shift-1).
  std::optional<PcKey> key = pc_key_named(rest);
  if (!key && state != 0 && rest.size() == 1) {
    if (const std::optional<TypedChar> t = pc_key_for_char(rest[0])) {
      key = t->key;
      if (t->shifted) state |= shift::kLeftShift;
    }
  }
  // A lone name such as "A" or "1" was already taken as a character; a multi-letter name
  // without modifiers ("Enter") reaches here.
  if (!key || (state == 0 && rest.size() == 1)) {
    return {std::nullopt, std::string(kExpectedToken)};
  }
  // A known key can still fail here, when the keyboard gives no keystroke for it under these
  // modifiers.
  return key_step(*key, state);
}

KeyScript parse_key_script(std::string_view text) {
  KeyScript script;
  int token_number = 0;
  // The result can be ignored because a failure is already recorded in script.error.
  parse_tokens(text, false, 0, "--keys", token_number, script);
  return script;
}

KeyScript parse_key_file(std::string_view contents, std::string_view source) {
  KeyScript script;
  const std::string name(source);
  int line = 0;
  while (!contents.empty()) {
    ++line;
    const std::size_t end = contents.find('\n');
    const std::string_view text = contents.substr(0, end);
    // Steps past the newline as well, or the loop would never advance. For "a\nb" the first pass
    // removes two characters; the second finds no newline and takes the rest, so a last line needs
    // no terminator.
    contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
    int token_number = 0;
    if (!parse_tokens(text, true, line, name, token_number, script)) break;
  }
  return script;
}

KeyScript load_key_file(const std::string& path) {
  // Binary mode passes the bytes on unchanged; a carriage return before a newline is then skipped
  // as white space.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    KeyScript script;
    script.error = KeyScriptError{
        path, 0, 0, {}, std::string("cannot read the keys file: ") + std::strerror(errno)};
    return script;
  }
  std::ostringstream contents;
  // An empty file inserts nothing and yields a script with no steps and no error.
  contents << in.rdbuf();
  // The temporary string lasts until the call returns, and the script holds copies of the text,
  // not views into it.
  return parse_key_file(contents.str(), path);
}

}  // namespace sk
