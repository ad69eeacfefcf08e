#include "scripted/key_script.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "core/cp437.h"
#include "core/pc_keyboard.h"
#include "core/utf8.h"

namespace sk {
namespace {

constexpr std::string_view kExpectedToken =
    "expected a key name (such as Enter, Esc, Ctrl-Enter, Up, F10, Alt-X), one printable "
    "character, Idle:N or Ctrl-Break";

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
  s.remove_prefix(prefix.size());
  return true;
}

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
  if (digits.empty() || digits.size() > 9) return {std::nullopt, expected};
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return {std::nullopt, expected};
    n = n * 10 + (c - '0');
  }
  if (n > kMaxIdleTicks) return {std::nullopt, expected};
  return {ScriptStep{.kind = ScriptStep::Kind::kIdle, .ticks = n}, {}};
}

// Tokens longer than this are no key name; an error shows only their start.
constexpr std::size_t kMaxToken = 200;
// Keys files are read this much at a time.
constexpr std::size_t kPiece = 65536;

}  // namespace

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
  if (take_prefix(rest, "Idle:")) return idle_step(rest);
  if (std::optional<TokenResult> c = character_step(token)) return std::move(*c);

  std::uint8_t state = 0;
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
  return key_step(*key, state);
}

KeyScriptReader::KeyScriptReader(std::string source, bool keys_file)
    : source_(std::move(source)), file_(keys_file), line_(keys_file ? 1 : 0) {}

bool KeyScriptReader::read(std::string_view text, const StepSink& sink) {
  for (const char c : text) {
    if (error_) return false;
    if (in_comment_) {
      if (c == '\n') in_comment_ = false, next_line();
      continue;
    }
    if (is_space(c)) {
      if (in_token_) end_token(sink);
      if (c == '\n' && file_) next_line();
      continue;
    }
    if (!in_token_) {
      if (file_ && c == '#') {
        in_comment_ = true;
        continue;
      }
      in_token_ = true;
      token_.clear();
      cut_ = false;
    }
    if (token_.size() < kMaxToken)
      token_ += c;
    else
      cut_ = true;
  }
  return !error_;
}

bool KeyScriptReader::finish(const StepSink& sink) {
  if (in_token_ && !error_) end_token(sink);
  return !error_;
}

void KeyScriptReader::next_line() {
  ++line_;
  token_number_ = 0;
}

void KeyScriptReader::end_token(const StepSink& sink) {
  in_token_ = false;
  ++token_number_;
  TokenResult r =
      cut_ ? TokenResult{std::nullopt, std::string(kExpectedToken)} : parse_key_token(token_);
  if (r.step) {
    sink(*r.step);
    return;
  }
  error_ = KeyScriptError{source_, line_, token_number_, cut_ ? token_ + "..." : token_,
                          std::move(r.expected)};
}

namespace {

KeyScript read_all(KeyScriptReader& reader, std::string_view text) {
  KeyScript script;
  const auto keep = [&](const ScriptStep& s) { script.steps.push_back(s); };
  if (reader.read(text, keep)) reader.finish(keep);
  script.error = reader.error();
  if (script.error) script.steps.clear();
  return script;
}

KeyScriptError unreadable(const std::string& path) {
  return KeyScriptError{
      path, 0, 0, {}, std::string("cannot read the keys file: ") + std::strerror(errno)};
}

}  // namespace

KeyScript parse_key_script(std::string_view text) {
  KeyScriptReader reader("--keys", false);
  return read_all(reader, text);
}

KeyScript parse_key_file(std::string_view contents, std::string_view source) {
  KeyScriptReader reader(std::string(source), true);
  return read_all(reader, contents);
}

KeyScript load_key_file(const std::string& path) {
  KeyScript script;
  KeyScriptReader reader(path, true);
  const auto keep = [&](const ScriptStep& s) { script.steps.push_back(s); };
  if (!read_key_file(path, reader, keep)) {
    script.steps.clear();
    script.error = reader.error() ? *reader.error() : unreadable(path);
  }
  return script;
}

bool read_key_file(const std::string& path, KeyScriptReader& reader,
                   const KeyScriptReader::StepSink& sink) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string piece(kPiece, '\0');
  while (in) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (!reader.read(std::string_view(piece.data(), got), sink)) return false;
  }
  return !in.bad() && reader.finish(sink);
}

std::optional<KeyScriptError> check_key_file(const std::string& path) {
  KeyScriptReader reader(path, true);
  if (read_key_file(path, reader, [](const ScriptStep&) {})) return std::nullopt;
  return reader.error() ? *reader.error() : unreadable(path);
}

std::optional<KeyScriptError> check_key_script(std::string_view text) {
  KeyScriptReader reader("--keys", false);
  if (reader.read(text, [](const ScriptStep&) {})) reader.finish([](const ScriptStep&) {});
  return reader.error();
}

}  // namespace sk
