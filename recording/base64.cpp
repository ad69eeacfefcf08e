/*
 * Encodes bytes as Base64 text in one pass, packing up to three input bytes into a 24-bit group
 * and cutting four 6-bit digits from it.
 */
#include "recording/base64.h"

namespace sk {

std::string base64(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
    std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (n > 1) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    if (n > 2) group |= bytes[i + 2];
    // n input bytes fill n + 1 digits and '=' fills the rest: the single byte 0x4D gives TQ==.
    for (std::size_t d = 0; d < 4; ++d) out += d <= n ? kDigits[group >> (18 - 6 * d) & 0x3F] : '=';
  }
  return out;
}

}  // namespace sk
