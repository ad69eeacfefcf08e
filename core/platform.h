// The stand-ins of the PC that the runtime reaches, bundled. The runtime never goes around
// them; a terminal run and a headless run differ only in what is plugged in here.
#pragma once

#include "core/break_flag.h"
#include "core/clock.h"
#include "core/console.h"
#include "core/keyboard.h"
#include "core/presenter.h"
#include "core/printer.h"
#include "core/report_files.h"
#include "core/speaker.h"
#include "core/trace.h"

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
