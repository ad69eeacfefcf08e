/*
 * Walks the text one UTF-8 character at a time, writing control characters and undecodable bytes
 * as escapes and copying the rest, until the limit is reached.
 */
#include "core/printable_text.h"

#include <cstdint>
#include <cstdio>
#include <span>

#include "core/utf8.h"

namespace sk {

std::string printable(std::string_view text, std::size_t max_chars) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size());
  std::string out;
  std::size_t at = 0;
  for (std::size_t shown = 0; at < bytes.size(); ++shown) {
    // Tested only while text remains, so exactly max_chars characters pass uncut; an escape counts
    // as one.
    if (shown == max_chars) return out + "…";
    const Utf8Read r = read_utf8(bytes.subspan(at));
    char escape[8];
    if (r.status != Utf8Read::Status::kOk) {
      std::snprintf(escape, sizeof escape, "\\x%02x", bytes[at]);
      out += escape;
      // One byte, not r.length, so each undecodable byte gets its own escape.
      ++at;
      continue;
    }
    if (r.cp < 0x20 || r.cp == 0x7F) {
      std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(r.cp));
      out += escape;
    } else if (r.cp >= 0x80 && r.cp < 0xA0) {
      // C1 controls: in UTF-8 too, some terminals act on them.
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(r.cp));
      out += escape;
    } else if (r.cp == '\\') {
      // Doubled so that a literal \x1b in the text differs from an escape.
      out += "\\\\";
    } else {
      out.append(text.substr(at, r.length));
    }
    at += r.length;
  }
  return out;
}

}  // namespace sk
