#include "app/settings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/command_line.h"

namespace sk {
namespace {

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

std::string default_settings_path() {
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
    return std::string(x) + "/skdemo/settings";
  if (const char* h = std::getenv("HOME"); h && *h)
    return std::string(h) + "/.config/skdemo/settings";
  return {};
}

SettingsFile read_settings(const std::string& path) {
  std::ifstream in(path);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  return parse_settings(text.str(), path);
}

SettingsFile parse_settings(const std::string& text, const std::string& path) {
  SettingsFile out;
  std::istringstream lines(text);
  std::string raw;
  for (int number = 1; std::getline(lines, raw); ++number) {
    const std::string line = trim(raw.substr(0, raw.find('#')));
    if (line.empty()) continue;
    const auto bad = [&](const std::string& why) {
      out.problems.push_back("settings file " + path + " line " + std::to_string(number) + ": " +
                             why);
    };
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      bad("expected 'name = value'");
      continue;
    }
    const std::string name = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
    if (name == "blank-ticks") {
      int v = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
      if (ec != std::errc{} || end != value.data() + value.size() || v < 0)
        bad("blank-ticks wants a whole number of clock ticks, 0 or more");
      else
        out.settings.blank_ticks = v;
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
    } else {
      bad("unknown setting '" + name + "' (known: blank-ticks, sound, printer, blink)");
    }
  }
  return out;
}

}  // namespace sk
