// A printer stream that takes every byte and keeps none, for runs that print nothing worth
// keeping.
#pragma once

#include "platform/printer.h"

namespace sk::bench {

class DiscardPrinter final : public Printer {
 public:
  PrinterWrite write(std::span<const std::uint8_t> bytes) override { return {bytes.size(), -1}; }
  void set_raw(bool) override {}
};

}  // namespace sk::bench
