// The PC's standard printer stream (DOS handle 4, device PRN): always open, written a byte
// string at a time, switched between raw and cooked character processing. A write either
// takes bytes or reports a device fault with the DOS error number the fault maps to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace sk {

struct PrinterWrite {
  std::size_t accepted = 0;  // bytes taken by the device
  int fault = -1;            // DOS critical-error number when the device failed, else -1
};

class Printer {
 public:
  virtual ~Printer() = default;
  virtual PrinterWrite write(std::span<const std::uint8_t> bytes) = 0;
  virtual void set_raw(bool raw) = 0;
  // A report has been closed: the bytes written so far belong together (one print job).
  virtual void end_of_job() {}
};

}  // namespace sk
