// A complete headless platform for unit tests of the runtime layers.
#pragma once

#include "core/platform.h"
#include "devices/memory_printer.h"
#include "recording/text_trace.h"
#include "scripted/headless_clock.h"
#include "tests/support/queue_keyboard.h"

namespace sk::test {

struct TestPlatform {
  Console console;
  QueueKeyboard keyboard;
  HeadlessClock clock{Date{1992, 1, 5}};
  SilentSpeaker speaker;
  BreakFlag break_flag;
  NullPresenter presenter;
  TextTrace trace;
  MemoryPrinter printer;
  Platform platform{console, keyboard, clock, speaker, break_flag, presenter, trace, printer};
};

}  // namespace sk::test
