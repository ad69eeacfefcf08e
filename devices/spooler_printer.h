// The printer stream on the system's print spooler, the default printer. A printout's first
// write asks the spooler for the user's queue and whether it takes jobs: a missing, stopped or
// refusing queue is a printer that is off line, on that very write, which takes nothing. The
// bytes are collected and handed to the queue as one raw job when the printout ends; a job the
// spooler refuses then is kept, so that a retry hands the whole job over again, once.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/printer.h"
#include "devices/spooler.h"

namespace sk {

class SpoolerPrinter final : public Printer {
 public:
  explicit SpoolerPrinter(std::unique_ptr<Spooler> spooler) : spooler_(std::move(spooler)) {}
  SpoolerPrinter(const SpoolerPrinter&) = delete;
  SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;
  // A printout still being written (the run ended inside it) is handed over as it stands,
  // as its bytes would have reached a printer by then; a refused one is not tried again.
  ~SpoolerPrinter() override;

  PrinterWrite write(std::span<const std::uint8_t> bytes) override;
  // Raw jobs: the bytes reach the queue unchanged in both modes.
  void set_raw(bool) override {}
  int end_of_job() override;
  void abandon_job() override;
  std::string fault_reason() const override { return reason_; }
  void set_while_waiting(std::function<void()> meanwhile) override {
    spooler_->set_while_waiting(std::move(meanwhile));
  }

 private:
  void forget_job();

  std::unique_ptr<Spooler> spooler_;
  std::optional<std::string> queue_;  // the queue of the printout being collected
  std::vector<std::uint8_t> job_;
  bool refused_ = false;  // the spooler refused the job at its hand-over
  std::string reason_;
};

// The printer on the system's spooler, reached through its client library; an exchange that
// the spooler does not finish within the time limit is given up, as a printer off line.
std::unique_ptr<Printer> make_spooler_printer(std::chrono::milliseconds time_limit);

}  // namespace sk
