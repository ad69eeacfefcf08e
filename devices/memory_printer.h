// A printer that keeps what it is sent, for tests and headless runs: the bytes, the print jobs
// they were handed over in, and every raw/cooked switch. It can be told to fail coming writes
// or job hand-overs with a given fault, as a printer that is off line or out of paper would.
#pragma once

#include <algorithm>
#include <vector>

#include "core/printer.h"

namespace sk {

class MemoryPrinter final : public Printer {
 public:
  PrinterWrite write(std::span<const std::uint8_t> bytes) override {
    std::size_t take = bytes.size();
    int failed = kNoFault;
    if (write_faults_left_ > 0) {
      --write_faults_left_;
      take = std::min(take, accept_before_fault_);
      failed = write_fault_;
    }
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(take));
    ++writes_;
    return {take, failed};
  }
  void set_raw(bool raw) override { modes_.push_back(raw); }
  int end_of_job() override {
    if (job_faults_left_ > 0) {
      --job_faults_left_;
      return job_fault_;
    }
    jobs_.emplace_back(bytes_.begin() + static_cast<std::ptrdiff_t>(job_start_), bytes_.end());
    job_start_ = bytes_.size();
    return kNoFault;
  }
  void abandon_job() override {
    ++abandoned_;
    job_start_ = bytes_.size();
  }

  // The next n writes fail with the fault, each after taking at most `accept` bytes.
  void fail_writes(int n, int fault_number, std::size_t accept = 0) {
    write_faults_left_ = n;
    write_fault_ = fault_number;
    accept_before_fault_ = accept;
  }
  // The next n job hand-overs fail with the fault.
  void fail_jobs(int n, int fault_number) {
    job_faults_left_ = n;
    job_fault_ = fault_number;
  }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  const std::vector<std::vector<std::uint8_t>>& jobs() const { return jobs_; }
  // Each set_raw in order: true raw, false cooked.
  const std::vector<bool>& modes() const { return modes_; }
  int writes() const { return writes_; }
  int abandoned_jobs() const { return abandoned_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::vector<std::vector<std::uint8_t>> jobs_;
  std::size_t job_start_ = 0;
  std::vector<bool> modes_;
  int writes_ = 0;
  int write_faults_left_ = 0, write_fault_ = kNoFault;
  std::size_t accept_before_fault_ = 0;
  int job_faults_left_ = 0, job_fault_ = kNoFault;
  int abandoned_ = 0;
};

}  // namespace sk
