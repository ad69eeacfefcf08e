// The user's settings file ($XDG_CONFIG_HOME/skdemo/settings, else ~/.config/skdemo/settings):
// lines of `name = value`, `#` comments. Names: blank-ticks, sound, printer, printer-timeout
// (seconds a printer or print command may take no bytes, or not finish), blink, colour-depth.
// The command line overrides every setting. A bad line is reported with its number and changes
// nothing; after ten such reports the rest are counted. A settings file that cannot be read (a
// directory, a device, one larger than 1 MiB) is reported and the run goes on with the defaults.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/cell_look.h"
#include "terminal/program_blink.h"

namespace sk {

struct Settings {
  std::optional<int> blank_ticks;
  std::optional<bool> sound;
  std::optional<std::string> printer;
  std::optional<int> printer_timeout;  // seconds, 1 to kMaxPrinterTimeout
  std::optional<BlinkMode> blink;
  std::optional<ColourMode> colour_depth;
};

inline constexpr int kMaxPrinterTimeout = 3600;

struct SettingsFile {
  Settings settings;
  std::vector<std::string> problems;  // one message a bad line, at most kMaxSettingsProblems + 1
};

inline constexpr std::size_t kMaxSettingsBytes = 1u << 20;
inline constexpr int kMaxSettingsProblems = 10;

std::string default_settings_path();
SettingsFile read_settings(const std::string& path);
SettingsFile parse_settings(const std::string& text, const std::string& path);

}  // namespace sk
