// The printer stream written to a file (or a device node) named by the user: created when
// missing, always appended to. A path that cannot be opened is a printer that is off line;
// a full disk is a printer out of paper. Each open is retried at the next write.
#pragma once

#include <string>

#include "core/printer.h"

namespace sk {

class FilePrinter final : public Printer {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;
  ~FilePrinter() override;

  PrinterWrite write(std::span<const std::uint8_t> bytes) override;
  // Bytes are written unchanged in both modes.
  void set_raw(bool) override {}

 private:
  std::string path_;
  int fd_ = -1;
};

// The printer fault that an errno value of a failed open or write stands for.
int printer_fault(int errno_value);

}  // namespace sk
