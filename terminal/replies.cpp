#include "terminal/replies.h"

namespace sk {

namespace {

// Length of a reply "ESC [ ? digits-and-semicolons final" at `at` with the given final byte,
// or 0 when the bytes there are not such a reply.
std::size_t reply_length(std::span<const std::uint8_t> bytes, std::size_t at, std::uint8_t final) {
  if (bytes.size() - at < 4 || bytes[at] != 0x1B || bytes[at + 1] != '[' || bytes[at + 2] != '?')
    return 0;
  for (std::size_t i = at + 3; i < bytes.size(); ++i) {
    const std::uint8_t b = bytes[i];
    if (b == final) return i + 1 - at;
    if (!((b >= '0' && b <= '9') || b == ';')) return 0;
  }
  return 0;
}

// Length of a whole device control string "ESC P ... ESC \" at `at`, or 0; its text in `text`.
std::size_t control_string_length(std::span<const std::uint8_t> bytes, std::size_t at,
                                  std::string& text) {
  if (bytes.size() - at < 4 || bytes[at] != 0x1B || bytes[at + 1] != 'P') return 0;
  for (std::size_t i = at + 2; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == 0x1B && bytes[i + 1] == '\\') {
      text.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at + 2),
                  bytes.begin() + static_cast<std::ptrdiff_t>(i));
      return i + 2 - at;
    }
  }
  return 0;
}

// Whether an SGR setting report names the probe's colour, in any of the spellings terminals
// use: colons with or without the colour-space field, or semicolons.
bool reports_probe_colour(std::string_view params) {
  for (std::string_view form : {"48:2::1:2:3", "48:2:1:2:3", "48;2;1;2;3"})
    if (params.find(form) != std::string_view::npos) return true;
  return false;
}

}  // namespace

TerminalReplies scan_terminal_replies(std::span<const std::uint8_t> bytes) {
  TerminalReplies r;
  std::size_t i = 0;
  std::string text;
  while (i < bytes.size()) {
    if (std::size_t n = reply_length(bytes, i, 'u')) {
      r.kitty_keyboard = true;
      i += n;
    } else if (std::size_t m = reply_length(bytes, i, 'c')) {
      r.device_attributes = true;
      i += m;
    } else if (std::size_t d = control_string_length(bytes, i, text)) {
      const std::string_view t = text;
      if (t.starts_with(">|")) {
        r.version = t.substr(2);
      } else if (t.starts_with("1$r")) {
        r.direct_colour = r.direct_colour || reports_probe_colour(t.substr(3));
      } else if (!t.starts_with("0$r")) {
        // Not an answer to any query of ours: the keyboard has it.
        r.other.insert(r.other.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i),
                       bytes.begin() + static_cast<std::ptrdiff_t>(i + d));
      }
      i += d;
    } else {
      r.other.push_back(bytes[i++]);
    }
  }
  return r;
}

}  // namespace sk
