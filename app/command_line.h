// The command line of skdemo: what to run (the demo on this terminal, a headless run from a key
// script, a definition dump) and the settings that shape it. Errors are values; the program
// turns them into one line on stderr and exit code 2.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "core/cell_look.h"
#include "core/clock.h"
#include "terminal/program_blink.h"

namespace sk {

struct Options {
  enum class Mode { Terminal, Headless, DumpDefinition, Help, Version };
  Mode mode = Mode::Terminal;

  std::optional<std::string> keys;       // --keys
  std::optional<std::string> keys_file;  // --keys-file
  std::string screen_path;               // --screen
  std::string screens_dir;               // --screens
  std::string trace_path;                // --trace
  std::optional<std::string> printer;    // --printer PATH or '|COMMAND'
  std::optional<Date> date;              // --date
  bool mono = false;                     // --mono
  bool colour = false;                   // --colour: colour even where NO_COLOR is set
  std::optional<BlinkMode> blink;        // --blink terminal|program|off
  std::optional<int> blank_ticks;        // --blank-ticks
  std::optional<bool> sound;             // --sound
  std::string definition_name;           // --dump-definition
  // --colour-depth 24bit|256|16
  std::optional<ColourMode> colour_depth;

  bool tour = false;           // --tour: the demo plays itself until a key is pressed
  std::optional<double> pace;  // --pace SECONDS
  std::string cast_path;       // --cast: record the run as an asciicast
  // --html: with --screens DIR it must name DIR, and a page goes beside each dump (with an
  // index.html); otherwise, with --screen, it is the page of the final screen.
  std::string html_path;

  // Seconds a tour holds each screen, and each frame of a paced recording lasts.
  double pace_seconds() const { return pace.value_or(kDefaultPace); }
  static constexpr double kDefaultPace = 3.0;
  static constexpr double kMaxPace = 3600.0;
  // Whether --html writes a page per wait into the --screens directory.
  bool html_pages_in_screens_dir() const;
};

struct UsageError {
  std::string message;
};

std::variant<Options, UsageError> parse_command_line(std::span<const std::string> args);

// YYYY-MM-DD, a real calendar date.
std::optional<Date> parse_date(std::string_view text);
// terminal, program or off.
std::optional<BlinkMode> parse_blink_mode(std::string_view text);
// 24bit, 256 or 16.
std::optional<ColourMode> parse_colour_depth(std::string_view text);

std::string usage_text();

}  // namespace sk
