// The run-time error report: a box on the screen with the system, the error and the last
// operating-system error, and a dump file for whoever looks into it afterwards.
#include <cstdio>
#include <string>
#include <vector>

#include "frame/runtime.h"
#include "screen/run_time_error.h"

namespace sk {
namespace {

constexpr int kTop = 8, kLeft = 11, kWidth = 60;
constexpr std::uint8_t kColour = 0x4F;

std::string format(const char* f, int n, const std::string& s) {
  char buf[128];
  std::snprintf(buf, sizeof buf, f, n, s.c_str());
  return buf;
}

}  // namespace

void Runtime::report_error(const RunTimeError& e) {
  const Date d = platform_.clock.today();
  const TimeOfDay t = platform_.clock.time_of_day();
  char date[48];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, t.hour,
                t.minute, t.second);
  std::vector<std::string> lines = {
      options_.version_text + "  " + date,
      "",
      format("ERROR CODE:%d %s", e.code(), RunTimeError::message_for(e.code())),
      format("DOS ERROR :%d %s", 0, "No error"),
  };
  std::vector<std::string> dump = lines;
  dump[1] = e.detail();
  dump.push_back("procedure " + std::string(procedure_name(running())) + " (" +
                 module_name(running()) + "), " + std::to_string(activations_.size()) +
                 " activations, " + std::to_string(display_.depth()) + " open screens");
  if (options_.write_dump) {
    const std::string file = options_.write_dump(dump);
    if (!file.empty()) lines.push_back("Dump: " + file);
  }
  error_lines_ = lines;

  Console& console = platform_.console;
  console.set_display(true);
  const int height = static_cast<int>(lines.size()) + 2;
  const std::uint8_t attr = console.monochrome() ? 0x70 : kColour;
  console.clear(kTop, kLeft, height, kWidth, attr);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string text = lines[i].substr(0, kWidth - 4);
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    console.write_text(kTop + 1 + static_cast<int>(i), kLeft + 2, bytes, attr, false);
  }
  console.set_cursor(kRows, 1);
}

}  // namespace sk
