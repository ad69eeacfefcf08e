/*
 * Turns the text of a key script into keystroke, idle and break steps, one token per call of
 * next(). The reader cuts the next token from text held whole in memory (take_token) or from
 * pieces fetched on demand (take_file_token over fill), and parse_key_token gives its step or what
 * was expected. The first error is stored in the reader and stops it, so a missing step means
 * either the end or an error, and error() tells which. KeyFile feeds such a reader from disk or
 * memory and adds read failures; the whole-script functions drain either through read_whole.
 */
#include "scripted/key_script.h"

#include <unistd.h>

#include <cctype>
#include <utility>

#include "core/cp437.h"
#include "core/ignoring_case.h"
#include "core/pc_keyboard.h"
#include "core/printable_text.h"
#include "core/utf8.h"
#include "posix/input_file.h"
#include "posix/read_file.h"

namespace sk {
namespace {

constexpr std::string_view kExpectedToken =
    "expected a key name (such as Enter, Esc, Ctrl-Enter, Up, F10, Alt-X), one printable "
    "character, Idle:N or Ctrl-Break";

// The cast matters: bytes of UTF-8 characters can be negative as char, which std::isspace does not
// accept.
bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Consumes `prefix` from the front of `s`, ignoring case.
bool take_prefix(std::string_view& s, std::string_view prefix) {
  // On a mismatch `s` is left untouched, so the caller can try the next prefix on the same text.
  if (!starts_ignoring_case(s, prefix)) return false;
  s.remove_prefix(prefix.size());
  return true;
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
  // No result means "not a single character", and the caller goes on to names: "Enter" reads as
  // "E" of length 1 against a token of 5 bytes.
  if (r.status != Utf8Read::Status::kOk || r.length != token.size()) return std::nullopt;
  if (r.cp < 0x80) {
    const std::optional<TypedChar> t = pc_key_for_char(static_cast<char>(r.cp));
    if (!t) return std::nullopt;
    return key_step(t->key, t->shifted ? shift::kLeftShift : 0);
  }
  const std::optional<std::uint8_t> b = cp437::byte_of(r.cp);
  // An error rather than no result: the token is one non-ASCII character, so the wording about the
  // code page is more use than the general one.
  if (!b || *b == 0) return TokenResult{std::nullopt, "expected a character of code page 437"};
  return TokenResult{ScriptStep{.kind = ScriptStep::Kind::kKey, .stroke = alt_keypad_keystroke(*b)},
                     {}};
}

TokenResult idle_step(std::string_view digits) {
  const std::string expected = "expected Idle:N with N a whole number of clock ticks from 0 to " +
                               std::to_string(kMaxIdleTicks);
  // At most nine digits keeps the sum below at 999,999,999 or less, which fits an int, so the
  // range test can wait until after the loop. Leading zeros count towards the nine.
  if (digits.empty() || digits.size() > 9) return {std::nullopt, expected};
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return {std::nullopt, expected};
    n = n * 10 + (c - '0');
  }
  if (n > kMaxIdleTicks) return {std::nullopt, expected};
  return {ScriptStep{.kind = ScriptStep::Kind::kIdle, .ticks = n}, {}};
}

std::optional<std::string_view> take_token(std::string_view& text) {
  std::size_t start = 0;
  while (start < text.size() && is_space(text[start])) ++start;
  if (start == text.size()) {
    // Trailing white space is dropped at once, so a further call finds nothing left to scan.
    text = {};
    return std::nullopt;
  }
  std::size_t end = start;
  while (end < text.size() && !is_space(text[end])) ++end;
  const std::string_view token = text.substr(start, end - start);
  text.remove_prefix(end);
  return token;
}

constexpr std::string_view kStandardInput = "standard input";

KeyScriptError unreadable(std::string source, const std::string& why) {
  return KeyScriptError{std::move(source), 0, 0, {}, "cannot read the keys file: " + why};
}

// Every step of a reader, to its end or its first error.
template <class Reader>
KeyScript read_whole(Reader& reader) {
  // Steps read before an error stay in the script beside it.
  KeyScript script;
  while (const std::optional<ScriptStep> step = reader.next()) script.steps.push_back(*step);
  script.error = reader.error();
  return script;
}

}  // namespace

std::string KeyScriptError::message() const {
  std::string m = printable(source);
  // Zero line and token numbers are left out: an error of the whole file reads "source: reason",
  // one in the --keys text has a token number but no line.
  if (line > 0) m += ":" + std::to_string(line);
  m += ": ";
  if (token > 0) m += "token " + std::to_string(token) + " \"" + printable(text) + "\": ";
  return m + expected;
}

// The order of the tests matters. "Ctrl-Break" is compared whole before "Ctrl-" could be taken off
// as a modifier, and a single character is tried before key names.
TokenResult parse_key_token(std::string_view token) {
  if (same_ignoring_case(token, "Ctrl-Break")) {
    return {ScriptStep{.kind = ScriptStep::Kind::kBreak}, {}};
  }
  std::string_view rest = token;
  if (take_prefix(rest, "Idle:")) return idle_step(rest);
  if (std::optional<TokenResult> c = character_step(token)) return std::move(*c);

  std::uint8_t state = 0;
  // Modifiers may come in any order, one per pass: "Ctrl-Shift-F1" loses "Ctrl-", then "Shift-",
  // and the third pass finds none and stops. In "Ctrl--" the last "-" remains as the key.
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

KeyScriptReader::KeyScriptReader(std::string_view keys_text)
    : source_("--keys"), rest_(keys_text) {}

KeyScriptReader::KeyScriptReader(std::function<std::string_view()> more, std::string source)
    : more_(std::move(more)), source_(std::move(source)) {}

std::optional<ScriptStep> KeyScriptReader::next() {
  while (!error_) {
    const std::optional<std::string_view> token = more_ ? take_file_token() : take_token(rest_);
    if (!token) return std::nullopt;
    // Counted before parsing, so that the first token is number 1 in an error.
    ++token_number_;
    TokenResult r = parse_key_token(*token);
    if (r.step) return r.step;
    error_ = KeyScriptError{source_, line_number_, token_number_, std::string(*token),
                            std::move(r.expected)};
  }
  return std::nullopt;
}

// Asks for another piece only once rest_ is used up, because the old piece is no longer valid
// after the call. An empty piece sets ended_, and more_ is not called again.
bool KeyScriptReader::fill() {
  while (rest_.empty() && !ended_) {
    rest_ = more_();
    ended_ = rest_.empty();
  }
  return !rest_.empty();
}

// A keys file is read a piece at a time: a token is held, never a line, so that a long line
// (a comment, a run of keys) costs no memory; a token has a bounded length.
std::optional<std::string_view> KeyScriptReader::take_file_token() {
  if (line_number_ == 0) line_number_ = 1;
  while (fill()) {
    const char c = rest_.front();
    rest_.remove_prefix(1);
    if (c == '\n') {
      ++line_number_;
      token_number_ = 0;
    } else if (c == '#') {  // a comment, to the end of the line
      while (fill()) {
        const std::size_t end = rest_.find('\n');
        if (end != std::string_view::npos) {
          // The newline itself stays unread, so the outer loop counts the line.
          rest_.remove_prefix(end);
          break;
        }
        rest_ = {};
      }
    } else if (!is_space(c)) {
      // The token is copied because it may run over from one piece into the next. Only its first
      // character can start a comment: "a#b" is one token.
      token_.assign(1, c);
      while (fill() && !is_space(rest_.front())) {
        // Tested only when another byte of the token follows, so exactly kMaxTokenBytes bytes
        // pass. The number is one ahead because next() has not counted this token yet.
        if (token_.size() == kMaxTokenBytes) {
          error_ = KeyScriptError{
              source_, line_number_, token_number_ + 1, token_,
              "a token may be at most " + std::to_string(kMaxTokenBytes) + " bytes long"};
          return std::nullopt;
        }
        token_ += rest_.front();
        rest_.remove_prefix(1);
      }
      // The white space after the token is still unread; a newline there is counted on the next
      // call, so an error in this token names its own line. The view lasts until the next token is
      // read.
      return token_;
    }
  }
  return std::nullopt;
}

std::optional<std::string> KeyScriptReader::failure() const {
  if (!error_) return std::nullopt;
  return error_->message();
}

void KeyScriptReader::fail_to_read(const std::string& why) {
  // An earlier error is kept, as it is the one that stopped the script.
  if (!error_) error_ = unreadable(source_, why);
}

// Relies on the order of the members: open_error_ must exist before open() fills it in. The
// reader's function holds `this`, so the object must stay where it is.
KeyFile::KeyFile(const std::string& path)
    : file_(InputFile::open(path, kMaxKeyFileBytes, open_error_)),
      reader_([this] { return file_ ? file_->read() : std::string_view(); }, path) {
  if (!file_) reader_.fail_to_read(open_error_);
}

// The first call gives all the contents and the second an empty view, which the reader takes as
// the end.
KeyFile::KeyFile(std::string_view contents, std::string source)
    : contents_(contents),
      reader_([this] { return std::exchange(contents_, std::string_view()); }, std::move(source)) {}

// Defined here, where InputFile is a complete type, as the unique_ptr needs in order to delete it.
KeyFile::~KeyFile() = default;

std::optional<ScriptStep> KeyFile::next() {
  std::optional<ScriptStep> step = reader_.next();
  // To the reader a failed read looks like the end of the file, so the file's own error is checked
  // whenever no step comes.
  if (!step && file_ && !file_->error().empty()) reader_.fail_to_read(file_->error());
  return step;
}

KeyScript parse_key_script(std::string_view text) {
  KeyScriptReader reader(text);
  return read_whole(reader);
}

KeyScript parse_key_file(std::string_view contents, std::string_view source) {
  KeyFile file(contents, std::string(source));
  return read_whole(file);
}

// `text` is changed only on success.
std::optional<KeyScriptError> read_standard_input(std::string& text) {
  FileContents contents = read_to_end(STDIN_FILENO, kMaxKeyFileBytes);
  if (!contents.error.empty()) return unreadable(std::string(kStandardInput), contents.error);
  text = std::move(contents.text);
  return std::nullopt;
}

KeyScript load_key_file(const std::string& path) {
  if (path == "-") {
    std::string text;
    if (std::optional<KeyScriptError> error = read_standard_input(text)) {
      KeyScript script;
      script.error = std::move(error);
      return script;
    }
    // `text` outlives the parse, which reads it through a view.
    return parse_key_file(text, kStandardInput);
  }
  KeyFile file(path);
  return read_whole(file);
}

}  // namespace sk
