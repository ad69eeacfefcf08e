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

}  // namespace

TerminalReplies scan_terminal_replies(std::span<const std::uint8_t> bytes) {
  TerminalReplies r;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (std::size_t n = reply_length(bytes, i, 'u')) {
      r.kitty_keyboard = true;
      i += n;
    } else if (std::size_t m = reply_length(bytes, i, 'c')) {
      r.device_attributes = true;
      i += m;
    } else {
      r.other.push_back(bytes[i++]);
    }
  }
  return r;
}

}  // namespace sk
