// The PC's standard printer stream (DOS handle 4, device PRN): always open, written a byte
// string at a time, switched between raw and cooked character processing. A write either
// takes bytes or reports a device fault with the DOS error number the fault maps to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace sk {

inline constexpr int kNoFault = -1;

// DOS critical-error numbers of the printer faults this system reports.
namespace fault {
inline constexpr int kNotReady = 2;    // "Printer off-line"
inline constexpr int kOutOfPaper = 9;  // "Printer out of paper"
}  // namespace fault

struct PrinterWrite {
  std::size_t accepted = 0;  // bytes taken by the device
  int fault = kNoFault;      // DOS critical-error number when the device failed, else -1
};

class Printer {
 public:
  virtual ~Printer() = default;
  virtual PrinterWrite write(std::span<const std::uint8_t> bytes) = 0;
  virtual void set_raw(bool raw) = 0;
  // A printout is complete: the bytes written since the last job belong together (one print
  // job). Gives a DOS critical-error number when the job could not be handed over; the job is
  // then kept, and calling again retries it whole.
  virtual int end_of_job() { return kNoFault; }
  // Forgets a job that end_of_job could not hand over (the user ignored or failed the fault).
  virtual void abandon_job() {}
  // Why the device failed last, in the words of whatever refused it, as long as it has not
  // worked since; empty when there is nothing to tell. The prompt shows only the DOS message,
  // so this is told after the run.
  virtual std::string fault_reason() const { return {}; }
  // What a printer that must wait for its device calls about once a clock tick meanwhile, so
  // that the program stays alive; the runtime sets it for its run.
  virtual void set_while_waiting(std::function<void()> /*meanwhile*/) {}
};

}  // namespace sk
