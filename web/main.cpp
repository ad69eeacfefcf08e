// The program of the web page: reads the page's settings, hands it the tables it draws and
// types with, and runs the demo on the page's platform, again and again: when a run ends, the
// page offers to start it anew; a restart of the tour ends a run at once.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "demo/areas.h"
#include "frame/runtime.h"
#include "scripted/tour_course.h"
#include "scripted/tour_keyboard.h"
#include "web/page_calls.h"
#include "web/page_tables.h"
#include "web/web_clock.h"
#include "web/web_keyboard.h"
#include "web/web_presenter.h"
#include "web/web_printer.h"
#include "web/web_speaker.h"

namespace sk {
namespace {

int setting(PageSetting which) { return skdemo_page_setting(static_cast<int>(which)); }

struct RunSettings {
  std::optional<Date> date;
  bool mono = false;
  InputSettings input;
  double pace_seconds = 3;
};

RunSettings read_settings() {
  RunSettings s;
  if (const int d = setting(PageSetting::kDate); d > 0)
    s.date = Date{d / 10000, d / 100 % 100, d % 100};
  s.mono = setting(PageSetting::kMono) == 1;
  if (const int ticks = setting(PageSetting::kBlankTicks); ticks >= 0) s.input.blank_ticks = ticks;
  if (const int sound = setting(PageSetting::kSound); sound >= 0) s.input.sound = sound == 1;
  if (const int pace = setting(PageSetting::kPaceMs); pace > 0) s.pace_seconds = pace / 1000.0;
  return s;
}

struct RunResult {
  int exit_code = 0;
  std::vector<std::string> report;
};

// One run of the demo from its start; RunRestart passes through.
RunResult run_once(const RunSettings& s, bool tour, const ProcedureSet& procedures) {
  Console console(s.mono);
  BreakFlag break_flag;
  WebClock clock(s.date);
  WebKeyboard user_keyboard(break_flag);
  std::optional<TourKeyboard> touring;
  // The page always has its printer (the printouts panel), so the tour prints as a terminal
  // tour does with a printer named.
  if (tour)
    touring.emplace(user_keyboard, clock, break_flag, built_in_tour(true),
                    static_cast<int>(std::lround(s.pace_seconds * kTicksPerSecond)));
  user_keyboard.follow_tour([&touring] { return touring && touring->touring(); });
  Keyboard& keyboard = touring ? static_cast<Keyboard&>(*touring) : user_keyboard;
  WebSpeaker speaker;
  WebPresenter presenter([&touring] { return touring && touring->touring(); });
  Trace trace;
  WebPrinter printer;
  Platform platform{console, keyboard, clock, speaker, break_flag, presenter, trace, printer};

  RuntimeOptions options;
  options.input = s.input;
  options.version_text = std::string("skdemo ") + SKDEMO_VERSION;
  Runtime runtime(platform, options, procedures);
  skdemo_page_run_started(s.mono, tour);
  RunResult result;
  result.exit_code = runtime.run();
  if (result.exit_code == 255) result.report = runtime.error_report();
  presenter.finished(console);
  return result;
}

}  // namespace
}  // namespace sk

int main() {
  using namespace sk;
  skdemo_page_start(page_tables_json().c_str());
  const RunSettings settings = read_settings();
  static const ProcedureSet procedures = demo_procedures();
  bool tour = setting(PageSetting::kTour) != 0;
  for (;;) {
    RunResult r;
    try {
      r = run_once(settings, tour, procedures);
    } catch (const RunRestart&) {
      tour = true;
      continue;
    }
    std::string report;
    for (const std::string& line : r.report) report += line + '\n';
    tour = skdemo_page_run_ended(r.exit_code, report.c_str()) == 1;
  }
}
