/*
 * Turns the settings file into optional values, where an unset one means the file did not decide.
 * default_settings_path picks the file, read_settings loads it and parse_settings takes it line by
 * line. Trouble is gathered as messages in the result instead of stopping the program, so the
 * caller can print them and carry on.
 */
#include "app/settings.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "app/command_line.h"
#include "core/printable_text.h"
#include "posix/read_file.h"

namespace sk {
namespace {

// Dropping '\r' lets a file with CRLF line ends read the same. Blank text gives an empty string.
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

// A variable set to nothing counts as unset. With neither set the path is empty, which
// read_settings takes as no settings.
std::string default_settings_path() {
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
    return std::string(x) + "/skdemo/settings";
  if (const char* h = std::getenv("HOME"); h && *h)
    return std::string(h) + "/.config/skdemo/settings";
  return {};
}

SettingsFile read_settings(const std::string& path) {
  if (path.empty()) return {};
  // Most users have no settings file: that is found out first, so that a start without one
  // does not look up the system's text for the error it would be.
  if (::access(path.c_str(), F_OK) != 0 && errno == ENOENT) return {};
  const FileContents contents = read_regular_file(path, kMaxSettingsBytes);
  // The file can vanish between the check above and the read; that too counts as having none.
  if (contents.missing) return {};
  if (!contents.error.empty())
    return {{},
            {"settings file " + printable(path) + ": cannot read it (" + contents.error +
             "); going on without it"}};
  return parse_settings(contents.text, path);
}

SettingsFile parse_settings(const std::string& text, const std::string& path) {
  SettingsFile out;
  int bad_lines = 0;
  // Line by line; a last line needs no newline. (No string stream: it would bring the whole
  // of the C++ library's locale machinery into the program, and its start-up with it.)
  std::size_t start = 0;
  // The number goes up on blank and comment lines too, so messages match what an editor shows.
  for (int number = 1; start < text.size(); ++number) {
    std::size_t stop = text.find('\n', start);
    if (stop == std::string::npos) stop = text.size();
    const std::string raw = text.substr(start, stop - start);
    // Steps past the newline; after a last line without one, start passes the size and the loop
    // ends.
    start = stop + 1;
    // A '#' cuts the line wherever it stands, so a value cannot contain one.
    const std::string line = trim(raw.substr(0, raw.find('#')));
    if (line.empty()) continue;
    const auto bad = [&](const std::string& why) {
      // Counts past the limit while storing no more messages; the total is needed after the loop.
      if (++bad_lines <= kMaxSettingsProblems)
        out.problems.push_back("settings file " + printable(path) + " line " +
                               std::to_string(number) + ": " + why);
    };
    // Splits at the first '=', so a value may hold others: "printer = |lp -o a=b" keeps "|lp -o
    // a=b".
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      bad("expected 'name = value'");
      continue;
    }
    const std::string name = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
    // The whole value must be one number within the bounds: "10s" leaves text over, an empty value
    // has no digits and a number too big for int sets ec, so all three are refused.
    const auto whole = [&](int low, int high) -> std::optional<int> {
      int v = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
      if (ec != std::errc{} || end != value.data() + value.size() || v < low || v > high)
        return std::nullopt;
      return v;
    };
    if (name == "blank-ticks") {
      if (const auto v = whole(0, std::numeric_limits<int>::max()))
        out.settings.blank_ticks = v;
      else
        bad("blank-ticks wants a whole number of clock ticks, 0 or more");
    } else if (name == "printer-timeout") {
      if (const auto v = whole(1, kMaxPrinterTimeout))
        out.settings.printer_timeout = v;
      else
        bad("printer-timeout wants a whole number of seconds from 1 to 3600");
    } else if (name == "sound") {
      if (value != "on" && value != "off")
        bad("sound wants on or off");
      else
        out.settings.sound = value == "on";
    } else if (name == "printer") {
      if (value.empty())
        bad("printer wants a file path or '|command'");
      else
        out.settings.printer = value;
    } else if (name == "blink") {
      out.settings.blink = parse_blink_mode(value);
      if (!out.settings.blink) bad("blink wants terminal, program or off");
    } else if (name == "colour-depth") {
      out.settings.colour_depth = parse_colour_depth(value);
      if (!out.settings.colour_depth) bad("colour-depth wants 24bit, 256 or 16");
    } else {
      bad("unknown setting '" + printable(name) +
          "' (known: blank-ticks, sound, printer, printer-timeout, blink, colour-depth)");
    }
  }
  // With 13 bad lines, ten have their own message and this one says 3 more.
  if (bad_lines > kMaxSettingsProblems)
    out.problems.push_back("settings file " + printable(path) + ": " +
                           std::to_string(bad_lines - kMaxSettingsProblems) +
                           " more bad lines not shown");
  return out;
}

}  // namespace sk
