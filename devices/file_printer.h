// The printer stream written to a file (or a device node, or a FIFO) named by the user:
// created when missing, always appended to, never replaced. A path that cannot be opened is a
// printer that is off line, and so is a FIFO that nobody reads (it is opened without waiting)
// and a device that takes no bytes for the time limit; a full disk is a printer out of paper.
// Each open is retried at the next write. The program goes on while it waits (DeviceWait).
#pragma once

#include <string>

#include "core/printer.h"
#include "devices/device_wait.h"

namespace sk {

class FilePrinter final : public Printer {
 public:
  explicit FilePrinter(std::string path,
                       std::chrono::milliseconds time_limit = kDefaultPrinterTimeLimit)
      : path_(std::move(path)), wait_(time_limit) {}
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;
  ~FilePrinter() override;

  PrinterWrite write(std::span<const std::uint8_t> bytes) override;
  // Bytes are written unchanged in both modes.
  void set_raw(bool) override {}
  void set_while_waiting(std::function<void()> meanwhile) override {
    wait_.set_meanwhile(std::move(meanwhile));
  }

 private:
  std::string path_;
  DeviceWait wait_;
  int fd_ = -1;
};

// The printer fault that an errno value of a failed open or write stands for.
int printer_fault(int errno_value);

}  // namespace sk
