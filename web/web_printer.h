// The printer of the web page: the bytes of each print job go to the page's printouts panel
// when the job is complete. It is always ready, so no printer fault is ever reported.
#pragma once

#include <vector>

#include "core/printer.h"

namespace sk {

class WebPrinter final : public Printer {
 public:
  PrinterWrite write(std::span<const std::uint8_t> bytes) override {
    job_.insert(job_.end(), bytes.begin(), bytes.end());
    return {bytes.size(), kNoFault};
  }
  // Raw and cooked differ only in how a DOS device treats control bytes; the page keeps bytes.
  void set_raw(bool) override {}
  int end_of_job() override;
  void abandon_job() override { job_.clear(); }

 private:
  std::vector<std::uint8_t> job_;
};

}  // namespace sk
