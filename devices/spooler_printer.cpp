/*
 * Buffers a printout in memory between its first write and its end. queue_ is set before any byte
 * enters job_, and forget_job() clears both, so a job with bytes has a queue to go to; both
 * hand-overs dereference queue_ on that ground.
 */
#include "devices/spooler_printer.h"

#include "devices/cups_spooler.h"

namespace sk {

SpoolerPrinter::~SpoolerPrinter() {
  if (job_.empty() || refused_) return;
  // Nothing may leave a destructor: a hand-over that fails here (out of memory) is lost, as a
  // refused one would be.
  try {
    spooler_->submit_raw(*queue_, job_);
  } catch (...) {
  }
}

PrinterWrite SpoolerPrinter::write(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {0, kNoFault};
  if (!queue_) {
    Spooler::Queue q = spooler_->default_queue();
    // queue_ stays unset here, so the next write asks the spooler again.
    if (!q.problem.empty()) {
      reason_ = std::move(q.problem);
      return {0, fault::kNotReady};
    }
    queue_ = std::move(q.name);
    reason_.clear();
  }
  job_.insert(job_.end(), bytes.begin(), bytes.end());
  return {bytes.size(), kNoFault};
}

int SpoolerPrinter::end_of_job() {
  if (job_.empty()) {
    forget_job();
    return kNoFault;
  }
  std::string refusal = spooler_->submit_raw(*queue_, job_);
  if (!refusal.empty()) {
    reason_ = std::move(refusal);
    // job_ and queue_ stay as they are, so another end_of_job() submits the same bytes to the same
    // queue, while the destructor sees the flag and leaves them.
    refused_ = true;
    return fault::kNotReady;
  }
  reason_.clear();
  forget_job();
  return kNoFault;
}

void SpoolerPrinter::abandon_job() { forget_job(); }

void SpoolerPrinter::forget_job() {
  queue_.reset();
  job_.clear();
  refused_ = false;
}

std::unique_ptr<Printer> make_spooler_printer(std::chrono::milliseconds time_limit) {
  return std::make_unique<SpoolerPrinter>(std::make_unique<CupsSpooler>(time_limit));
}

}  // namespace sk
