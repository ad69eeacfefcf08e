// The user's settings file ($XDG_CONFIG_HOME/skdemo/settings, else ~/.config/skdemo/settings):
// lines of `name = value`, `#` comments. Names: blank-ticks, sound, printer, blink. The command
// line overrides every setting. A bad line is reported with its number and changes nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "terminal/program_blink.h"

namespace sk {

struct Settings {
  std::optional<int> blank_ticks;
  std::optional<bool> sound;
  std::optional<std::string> printer;
  std::optional<BlinkMode> blink;
};

struct SettingsFile {
  Settings settings;
  std::vector<std::string> problems;  // one message a bad line
};

std::string default_settings_path();
SettingsFile read_settings(const std::string& path);
SettingsFile parse_settings(const std::string& text, const std::string& path);

}  // namespace sk
