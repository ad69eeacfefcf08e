#include "devices/file_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "posix/write_all.h"

namespace sk {

int printer_fault(int e) {
  switch (e) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return fault::kOutOfPaper;
    default: return fault::kNotReady;
  }
}

FilePrinter::~FilePrinter() {
  if (fd_ >= 0) ::close(fd_);
}

PrinterWrite FilePrinter::write(std::span<const std::uint8_t> bytes) {
  if (fd_ < 0) {
    // Non-blocking: a FIFO without a reader fails at once (ENXIO) instead of holding the
    // program in open(2). Regular files do not notice the flag.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                 0666);
    if (fd_ < 0) return {0, printer_fault(errno)};
  }
  std::size_t written = 0;
  for (;;) {
    const WriteAll w = write_all(fd_, bytes.subspan(written));
    written += w.written;
    if (w.error != EAGAIN) {
      if (w.error) return {written, printer_fault(w.error)};
      return {written, written < bytes.size() ? fault::kNotReady : kNoFault};
    }
    if (wait_.until(fd_, POLLOUT, {}) == DeviceWait::Result::kTimedOut)
      return {written, fault::kNotReady};
  }
}

}  // namespace sk
