/*
 * Repeats write(2) from where the last call stopped until all bytes are taken or the loop has to
 * give up.
 */
#include "posix/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace sk {

WriteAll write_all(int fd, std::span<const std::uint8_t> bytes, bool wait_when_busy) {
  WriteAll r;
  while (r.written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + r.written, bytes.size() - r.written);
    if (n > 0) {
      // If 4 of 10 bytes were taken, the next call starts at offset 4 with 6 to go.
      r.written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && wait_when_busy && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, 1000) <= 0) {
        r.error = EAGAIN;
        return r;
      }
    } else {
      if (n < 0) r.error = errno;
      return r;
    }
  }
  return r;
}

}  // namespace sk
