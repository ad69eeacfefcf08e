#include "devices/file_printer.h"

#include <fcntl.h>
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
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) return {0, printer_fault(errno)};
  }
  const WriteAll w = write_all(fd_, bytes);
  if (w.error) return {w.written, printer_fault(w.error)};
  return {w.written, w.written < bytes.size() ? fault::kNotReady : kNoFault};
}

}  // namespace sk
