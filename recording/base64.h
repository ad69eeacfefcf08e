// Base64 (RFC 4648, with padding): how the HTML pages carry the console font as a data: URL.
// Written here: a few lines, where a library for it would bring in a crypto or GLib stack.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace sk {

std::string base64(std::span<const std::uint8_t> bytes);

}  // namespace sk
