#include "posix/standard_streams.h"

#include <unistd.h>

#include <cstring>

#include "posix/write_all.h"

namespace sk {
namespace {

std::span<const std::uint8_t> bytes_of(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

bool write_standard_output(std::string_view text, std::string& why) {
  const WriteAll r = write_all(STDOUT_FILENO, bytes_of(text), true);
  if (r.complete(text.size())) return true;
  why = r.error ? std::strerror(r.error) : "short write";
  return false;
}

void write_error_line(std::string_view line) {
  // One write for the line and its newline, so that lines of two writers do not interleave.
  std::string whole;
  whole.reserve(line.size() + 1);
  whole.append(line).push_back('\n');
  (void)write_all(STDERR_FILENO, bytes_of(whole), true);
}

}  // namespace sk
