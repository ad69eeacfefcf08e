// The prompt the system shows when the printer reports a fault: a white-on-red box with a
// drop shadow naming the device and the fault, and the choice of Retry, Abort, Fail or
// Ignore. The screen beneath is saved first and restored exactly afterwards.
#pragma once

#include <string_view>

#include "core/console.h"
#include "input/key_reader.h"
#include "print/report_engine.h"

namespace sk {

// The message for a DOS critical-error number on the printer.
std::string_view printer_fault_message(int fault);

// Shows the prompt for a printer fault and reads keys until one of A, R, F or I.
FaultChoice printer_error_prompt(Console& console, KeyReader& keys, int fault);

}  // namespace sk
