/*
 * Writes a stored definition as text: the descriptor's size and bytes, then the same for the data.
 */
#include "app/definition_dump.h"

#include <cstdio>

namespace sk {
namespace {

void hex_lines(std::string& out, std::span<const std::uint8_t> bytes) {
  for (std::size_t at = 0; at < bytes.size(); at += 16) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04zX:", at);
    out += buf;
    // The second test ends a short last line: 18 bytes give a full line at 0000 and two bytes at
    // 0010.
    for (std::size_t i = at; i < at + 16 && i < bytes.size(); ++i) {
      std::snprintf(buf, sizeof buf, " %02X", bytes[i]);
      out += buf;
    }
    out += '\n';
  }
}

}  // namespace

std::string dump_definition(StoredDefinition def) {
  std::string out = "descriptor " + std::to_string(def.descriptor.size()) + "\n";
  hex_lines(out, def.descriptor);
  out += "data " + std::to_string(def.data.size()) + "\n";
  hex_lines(out, def.data);
  return out;
}

}  // namespace sk
