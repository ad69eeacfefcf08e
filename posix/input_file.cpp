/*
 * Hands out a size-limited regular file through one reused buffer, counting down in left_ what may
 * still be read, so a caller that gets an empty view must ask error() whether the file ended or
 * failed.
 */
#include "posix/input_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "posix/read_file.h"

namespace sk {

std::unique_ptr<InputFile> InputFile::open(const std::string& path, std::size_t limit,
                                           std::string& error) {
  FileContents failure;
  const int fd = open_regular_file(path, limit, failure);
  if (fd < 0) {
    error = failure.error;
    return nullptr;
  }
  return std::unique_ptr<InputFile>(new InputFile(fd, limit));
}

InputFile::~InputFile() { ::close(fd_); }

std::string_view InputFile::read() {
  if (!error_.empty()) return {};
  for (;;) {
    // One byte more than may be read, to see a file that grew past the limit.
    const std::size_t want = left_ < sizeof bytes_ ? left_ + 1 : sizeof bytes_;
    const ssize_t n = ::read(fd_, bytes_, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = std::strerror(errno);
    // With a limit of 10 and a file grown to 12 bytes, 11 are asked for and 11 arrive, which sets
    // the error.
    if (n > 0 && static_cast<std::size_t>(n) > left_) error_ = too_large(limit_);
    if (n <= 0 || !error_.empty()) return {};
    left_ -= static_cast<std::size_t>(n);
    return {bytes_, static_cast<std::size_t>(n)};
  }
}

}  // namespace sk
