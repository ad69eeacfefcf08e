// The run-time error report: a box on the screen with the system, the error and the last
// operating-system error, and a dump file for whoever looks into it afterwards.
#include <cstdio>
#include <string>
#include <vector>

#include "core/printable_text.h"
#include "frame/runtime.h"
#include "screen/run_time_error.h"
#include "screen/system_box.h"

namespace sk {
namespace {

constexpr int kTop = 8, kLeft = 11, kWidth = 60;
// Lines stand two columns in from each side of the box.
constexpr int kTextWidth = kWidth - 4;

std::string format(const char* f, int n, const std::string& s) {
  char buf[128];
  std::snprintf(buf, sizeof buf, f, n, s.c_str());
  return buf;
}

// The box, one blank row above and below the lines; it stays up while the program ends.
void show_report(Console& console, const std::vector<std::string>& lines) {
  const int rows = static_cast<int>(lines.size()) + 2;
  const std::uint8_t attr = draw_system_box(
      console, {.top = kTop, .left = kLeft, .rows = rows, .cols = kWidth, .framed = false});
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string text = lines[i].substr(0, kTextWidth);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    put_system_text(console, kTop + 1 + static_cast<int>(i), kLeft + 2, bytes, attr);
  }
  console.set_cursor(kRows, 1);
}

}  // namespace

void Runtime::report_error(const RunTimeError& e) {
  // The report's lines: the system and the date, a detail line (empty on the screen), the
  // error, the last operating-system error.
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
  // The dump file has the detail and where the program was.
  std::vector<std::string> dump = lines;
  dump[1] = e.detail();
  dump.push_back("procedure " + std::string(procedure_name(running())) + " (" +
                 module_name(running()) + "), " + std::to_string(activations_.size()) +
                 " activations, " + std::to_string(screen_stack_.depth()) + " open screens");
  if (options_.write_dump) {
    const std::string file = options_.write_dump(dump);
    // The path comes from the environment: shown escaped, as on the terminal after the run.
    if (!file.empty()) lines.push_back("Dump: " + printable(file, file.size()));
  }
  error_lines_ = lines;
  show_report(platform_.console, lines);
}

}  // namespace sk
