#include "devices/file_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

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
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) return {0, printer_fault(errno)};
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {done, printer_fault(errno)};
    if (n == 0) return {done, fault::kNotReady};
    done += static_cast<std::size_t>(n);
  }
  return {done, kNoFault};
}

}  // namespace sk
