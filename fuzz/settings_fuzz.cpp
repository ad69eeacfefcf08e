// Fuzzes the settings file parser: whatever the file holds, it gives settings within their
// ranges and at most eleven problems, each one line with no control character in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const sk::SettingsFile f = sk::parse_settings(text, "fuzz");
  if (f.problems.size() > static_cast<std::size_t>(sk::kMaxSettingsProblems) + 1) std::abort();
  for (const std::string& p : f.problems)
    for (const char c : p)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
  const sk::Settings& s = f.settings;
  if (s.blank_ticks && *s.blank_ticks < 0) std::abort();
  if (s.printer_timeout && (*s.printer_timeout < 1 || *s.printer_timeout > sk::kMaxPrinterTimeout))
    std::abort();
  if (s.printer && s.printer->empty()) std::abort();
  return 0;
}
