// Picks the printer stream for a destination as the user gives it (command line or settings
// file): empty for the system's print spooler, "|COMMAND" for a command run by the shell (the
// user typed it), anything else for a file path.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/printer.h"
#include "devices/device_wait.h"

namespace sk {

// What is wrong with a destination, if anything.
std::optional<std::string> printer_destination_error(std::string_view destination);

// The time limit is how long a device or a print command may take no bytes, or not finish.
std::unique_ptr<Printer> make_printer(
    std::string_view destination, std::chrono::milliseconds time_limit = kDefaultPrinterTimeLimit);

}  // namespace sk
