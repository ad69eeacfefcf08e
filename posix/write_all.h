// Writing a whole buffer to a file descriptor: write(2) may take less than it is given, or be
// interrupted by a signal, and every writer of the program needs the same loop around it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace sk {

struct WriteAll {
  std::size_t written = 0;  // the bytes that arrived
  int error = 0;            // errno of the failed write; 0 also when a write took nothing
  bool complete(std::size_t size) const { return error == 0 && written == size; }
};

// Writes all of `bytes`, going on after EINTR. With `wait_when_busy`, a descriptor in
// non-blocking mode that is full (EAGAIN) is waited for, up to a second at a time.
// Async-signal-safe: it calls only write(2) and poll(2).
WriteAll write_all(int fd, std::span<const std::uint8_t> bytes, bool wait_when_busy = false);

}  // namespace sk
