#include "core/utf8.h"

namespace sk {

Utf8Read read_utf8(std::span<const std::uint8_t> in) {
  const std::uint8_t lead = in[0];
  std::size_t length = 0;
  char32_t cp = 0;
  if (lead < 0x80) return {Utf8Read::Status::kOk, lead, 1};
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07u;
  } else {
    return {};  // a continuation byte or a lead that starts nothing valid
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (k == in.size()) return {Utf8Read::Status::kIncomplete, 0, k};
    // A character cut short: the byte that broke it may start the next one.
    if ((in[k] & 0xC0) != 0x80) return {Utf8Read::Status::kInvalid, 0, k};
    cp = cp << 6 | (in[k] & 0x3Fu);
  }
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return {Utf8Read::Status::kInvalid, 0, length};
  }
  return {Utf8Read::Status::kOk, cp, length};
}

}  // namespace sk
