// The stand-ins of the PC that the runtime reaches, bundled. The runtime never goes around
// them; a terminal run and a headless run differ only in what is plugged in here.
#pragma once

#include "platform/break_flag.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/presenter.h"
#include "platform/printer.h"
#include "platform/report_files.h"
#include "platform/speaker.h"
#include "platform/trace.h"

namespace sk {

struct Platform {
  Console& console;
  Keyboard& keyboard;
  Clock& clock;
  Speaker& speaker;
  BreakFlag& break_flag;
  Presenter& presenter;
  Trace& trace;
  Printer& printer;
  // Named files for reports; none: every file open fails and reports go to the printer.
  ReportFiles* files = nullptr;
};

}  // namespace sk
