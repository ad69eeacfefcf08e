/*
 * Picks the kind of printer from the destination's first character: none means the spooler, '|' a
 * shell command, anything else a path; make_printer checks nothing, so bad text must be caught by
 * printer_destination_error beforehand.
 */
#include "devices/printer_factory.h"

#include "devices/file_printer.h"
#include "devices/job_printer.h"
#include "devices/spooler_printer.h"

namespace sk {
namespace {

// Needs a non-empty view, which both callers ensure by testing for '|' first; "| \tlpr -h" gives
// "lpr -h", and "|  " gives an empty view.
std::string_view command_of(std::string_view destination) {
  destination.remove_prefix(1);
  const auto start = destination.find_first_not_of(" \t");
  return start == std::string_view::npos ? std::string_view{} : destination.substr(start);
}

}  // namespace

std::optional<std::string> printer_destination_error(std::string_view destination) {
  if (destination.starts_with('|') && command_of(destination).empty())
    return "the printer command after '|' is empty";
  // open(2) and exec end a string at its first NUL, so "a\0b" would name "a".
  if (destination.find('\0') != std::string_view::npos)
    return "the printer destination holds a NUL byte";
  return std::nullopt;
}

std::unique_ptr<Printer> make_printer(std::string_view destination,
                                      std::chrono::milliseconds time_limit) {
  if (destination.empty()) return make_spooler_printer(time_limit);
  if (destination.starts_with('|'))
    return std::make_unique<JobPrinter>(
        std::vector<std::string>{"/bin/sh", "-c", std::string(command_of(destination))},
        time_limit);
  return std::make_unique<FilePrinter>(std::string(destination), time_limit);
}

}  // namespace sk
