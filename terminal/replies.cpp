#include "terminal/replies.h"

#include <algorithm>

namespace sk {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
// An answer's parameters are a few numbers; more than this is no answer of ours.
constexpr std::size_t kMaxQuery = 64;
// The longest control string text worth keeping; the rest of a longer one is still dropped.
constexpr std::size_t kMaxText = 256;

// Whether an SGR setting report names the probe's colour, in any of the spellings terminals
// use: colons with or without the colour-space field, or semicolons.
bool reports_probe_colour(std::string_view params) {
  for (std::string_view form : {"48:2::1:2:3", "48:2:1:2:3", "48;2;1;2;3"})
    if (params.find(form) != std::string_view::npos) return true;
  return false;
}

// Whether an SGR setting report gives the background as one of 256 colours: a terminal that
// has those and turned the probe's 24-bit colour into the nearest.
bool reports_indexed_colour(std::string_view params) {
  return params.find("48;5;") != std::string_view::npos ||
         params.find("48:5:") != std::string_view::npos;
}

// The first number of the parameters "> n ; ...", or -1.
int first_number(std::span<const std::uint8_t> params) {
  int n = -1;
  for (std::uint8_t b : params) {
    if (b < '0' || b > '9') break;
    n = std::min((n < 0 ? 0 : n) * 10 + (b - '0'), 1 << 20);
  }
  return n;
}

int utf8_continuations(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

}  // namespace

void ReplyScanner::feed(std::span<const std::uint8_t> bytes) {
  for (std::uint8_t b : bytes) step(b);
}

void ReplyScanner::to_other() {
  replies_.other.insert(replies_.other.end(), held_.begin(), held_.end());
  held_.clear();
  state_ = State::kText;
}

void ReplyScanner::end_query(std::uint8_t final_byte) {
  // held_: the introducer (ESC [ or CSI), the marker ('?' or '>', or none), the parameters,
  // and for a mode report its '$'.
  const std::size_t marker_at = held_[0] == kEsc ? 2 : 1;
  const std::uint8_t marker = held_[marker_at];
  const std::span<const std::uint8_t> params = std::span(held_).subspan(marker_at + 1);
  const std::string_view text(reinterpret_cast<const char*>(held_.data()) + marker_at,
                              held_.size() - marker_at);
  if (final_byte == 'y' && (text == "4;1$" || text == "4;2$")) {
    replies_.insert_mode = text == "4;1$";
  } else if (text.back() == '$') {
    held_.push_back(final_byte);
    to_other();
    return;
  } else if (marker == '?' && final_byte == 'u') {
    replies_.kitty_keyboard = true;
  } else if (marker == '?' && final_byte == 'c') {
    replies_.device_attributes = true;
  } else if (marker == '>' && final_byte == 'c') {
    replies_.terminal_type = first_number(params);
  } else {
    held_.push_back(final_byte);
    to_other();
    return;
  }
  held_.clear();
  state_ = State::kText;
}

void ReplyScanner::end_control_string() {
  const std::string_view t = text_;
  if (t.starts_with(">|")) {
    replies_.version = t.substr(2);
  } else if (t.starts_with("1$r") && t.ends_with("r") && t.size() > 4) {
    replies_.scroll_region = t.substr(3, t.size() - 4);
  } else if (t.starts_with("1$r")) {
    replies_.direct_colour = replies_.direct_colour || reports_probe_colour(t.substr(3));
    replies_.indexed_colour = replies_.indexed_colour || reports_indexed_colour(t.substr(3));
  }
  // Any other control string (a refused query's "0$r") is a terminal's, never typing.
  held_.clear();
  text_.clear();
  state_ = State::kText;
}

void ReplyScanner::step(std::uint8_t b) {
  switch (state_) {
    case State::kUtf8:
      if (b >= 0x80 && b <= 0xBF) {
        replies_.other.push_back(b);
        if (--utf8_left_ == 0) state_ = State::kText;
        return;
      }
      state_ = State::kText;
      break;  // a broken character: the byte starts anew
    case State::kEscape:
      held_.push_back(b);
      if (b == '[') {
        state_ = State::kCsi;
      } else if (b == 'P') {
        state_ = State::kDcsStart;
      } else {
        held_.pop_back();
        to_other();
        break;
      }
      return;
    case State::kCsi:
      if (b == '?' || b == '>' || (b >= '0' && b <= '9')) {
        held_.push_back(b);
        state_ = State::kQuery;
        return;
      }
      to_other();
      break;
    case State::kQuery:
      if ((b >= '0' && b <= '9') || b == ';' || (b == '$' && held_.back() != '$')) {
        held_.push_back(b);
        if (held_.size() > kMaxQuery) to_other();
        return;
      }
      if (b >= 0x40 && b <= 0x7E) {
        end_query(b);
        return;
      }
      to_other();
      break;
    case State::kDcsStart:
      // The answers start with '>' or a digit; anything else after ESC P is typing
      // (Alt-Shift-P).
      if (b == '>' || (b >= '0' && b <= '9')) {
        held_.push_back(b);
        text_.assign(1, static_cast<char>(b));
        state_ = State::kDcs;
        return;
      }
      to_other();
      break;
    case State::kDcs:
      if (b == kEsc) {
        state_ = State::kDcsEscape;
      } else if (b == kSt8) {
        end_control_string();
      } else if (text_.size() < kMaxText) {
        text_ += static_cast<char>(b);
      }
      return;
    case State::kDcsEscape:
      if (b == '\\') {
        end_control_string();
        return;
      }
      // An escape inside the string ends it, cut off; the escape starts anew.
      text_.clear();
      held_.assign(1, kEsc);
      state_ = State::kEscape;
      step(b);
      return;
    case State::kText: break;
  }
  // kText, or a byte that ended what came before it.
  if (b == kEsc) {
    held_.assign(1, b);
    state_ = State::kEscape;
  } else if (b == kCsi8) {
    held_.assign(1, b);
    state_ = State::kCsi;
  } else if (b == kDcs8) {
    held_.assign(1, b);
    state_ = State::kDcsStart;
  } else {
    replies_.other.push_back(b);
    if (const int n = utf8_continuations(b); n > 0) {
      utf8_left_ = n;
      state_ = State::kUtf8;
    }
  }
}

TerminalReplies ReplyScanner::finish() {
  // held_ of a control string is its introducer and first byte only.
  if (state_ != State::kText && state_ != State::kUtf8) {
    to_other();
  }
  return std::move(replies_);
}

TerminalReplies scan_terminal_replies(std::span<const std::uint8_t> bytes) {
  ReplyScanner scanner;
  scanner.feed(bytes);
  return scanner.finish();
}

}  // namespace sk
