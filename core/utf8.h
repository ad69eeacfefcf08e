// Reading one UTF-8 character from bytes that may stop in the middle of it: the terminal's
// input arrives that way; key script tokens and the texts of definitions are UTF-8 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace sk {

struct Utf8Read {
  enum class Status : std::uint8_t {
    kOk,          // cp is the character, length its bytes
    kIncomplete,  // the bytes end inside a character that is valid so far
    kInvalid,     // not a character: skip length bytes (at least 1) and read on
  };
  Status status = Status::kInvalid;
  char32_t cp = 0;
  std::size_t length = 1;
};

// Reads the character at the start of bytes (which must not be empty). Overlong forms,
// surrogates and values above U+10FFFF are invalid.
Utf8Read read_utf8(std::span<const std::uint8_t> bytes);

}  // namespace sk
