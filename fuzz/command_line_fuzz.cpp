// Fuzzes the command-line parser over argument lists (the input split at NUL bytes, which no
// argument can hold): it gives options that fit together, or one usage message with no control
// character in it, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  const auto parsed = sk::parse_command_line(args);
  if (const auto* e = std::get_if<sk::UsageError>(&parsed)) {
    if (e->message.empty()) std::abort();
    for (const char c : e->message)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    return 0;
  }
  using Mode = sk::Options::Mode;
  const sk::Options& o = std::get<sk::Options>(parsed);
  // These answer at once, whatever else was read before them.
  if (o.mode == Mode::Help || o.mode == Mode::Version || o.mode == Mode::ListKeys ||
      o.mode == Mode::ListProcedures)
    return 0;
  if (o.keys && o.keys_file) std::abort();
  if ((o.mode == Mode::Headless) != (o.keys || o.keys_file)) std::abort();
  if (o.mode == Mode::Terminal && (!o.screen_path.empty() || !o.trace_path.empty())) std::abort();
  if (o.pace && !(*o.pace > 0 && *o.pace <= sk::Options::kMaxPace)) std::abort();
  if (!o.html_path.empty() && o.screen_path.empty() && o.screens_dir.empty()) std::abort();
  return 0;
}
