// The printer of a headless run given none: it takes every byte and keeps nothing, so that
// printouts cost no memory however many a run makes.
#pragma once

#include "core/printer.h"

namespace sk {

class DiscardingPrinter final : public Printer {
 public:
  PrinterWrite write(std::span<const std::uint8_t> bytes) override {
    return {bytes.size(), kNoFault};
  }
  void set_raw(bool /*raw*/) override {}
};

}  // namespace sk
