/*
 * Opens a file without blocking, checks type and size on the open descriptor, then reads it in
 * chunks under the same limit. Checking the descriptor rather than the path means the file judged
 * is the file read.
 */
#include "posix/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sk {
std::string too_large(std::size_t limit) {
  // The shift divides by 1,048,576 and rounds down: 5,242,880 gives 5.
  return "larger than " + std::to_string(limit >> 20) + " MiB";
}

FileContents read_to_end(int fd, std::size_t limit) {
  FileContents r;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) return r;
    if (n < 0) {
      if (errno == EINTR) continue;
      r.error = std::strerror(errno);
      r.text.clear();
      return r;
    }
    // Tested before appending, so the text never exceeds the limit; exactly limit bytes still
    // pass. This catches a file that grew after its size was checked, and descriptors whose size
    // was not checked.
    if (r.text.size() + static_cast<std::size_t>(n) > limit) {
      r.error = too_large(limit);
      r.text.clear();
      return r;
    }
    r.text.append(buf, static_cast<std::size_t>(n));
  }
}

int open_regular_file(const std::string& path, std::size_t limit, FileContents& failure) {
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    failure = {{}, std::strerror(errno), errno == ENOENT};
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0)
    failure.error = std::strerror(errno);
  else if (S_ISDIR(st.st_mode))
    failure.error = std::strerror(EISDIR);
  else if (!S_ISREG(st.st_mode))
    failure.error = "not a regular file";
  else if (static_cast<std::size_t>(st.st_size) > limit)
    failure.error = too_large(limit);
  else
    return fd;
  ::close(fd);
  return -1;
}

FileContents read_regular_file(const std::string& path, std::size_t limit) {
  FileContents r;
  const int fd = open_regular_file(path, limit, r);
  if (fd < 0) return r;
  r = read_to_end(fd, limit);
  ::close(fd);
  return r;
}

}  // namespace sk
