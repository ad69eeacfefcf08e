// A complete headless platform for unit tests of the runtime layers.
#pragma once

#include "platform/headless_clock.h"
#include "platform/platform.h"
#include "platform/text_trace.h"
#include "tests/support/queue_keyboard.h"

namespace sk::test {

class DiscardPrinter final : public Printer {
 public:
  PrinterWrite write(std::span<const std::uint8_t> bytes) override { return {bytes.size(), -1}; }
  void set_raw(bool) override {}
};

struct TestPlatform {
  Console console;
  QueueKeyboard keyboard;
  HeadlessClock clock{Date{1992, 1, 5}};
  SilentSpeaker speaker;
  BreakFlag break_flag;
  NullPresenter presenter;
  TextTrace trace;
  DiscardPrinter printer;
  Platform platform{console, keyboard, clock, speaker, break_flag, presenter, trace, printer};
};

}  // namespace sk::test
