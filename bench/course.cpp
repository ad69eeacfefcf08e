/*
 * Loads the benchmark course and replays it without a terminal, keeping a picture of the console
 * for each time one would be shown. course_frames feeds the steps through a ScriptKeyboard to a
 * Runtime, and FrameKeeper collects what the runtime presents. The fixed date keeps the system's
 * date out of the frames.
 */
#include "bench/course.h"

#include <cstdlib>

#include "app/error_dump.h"
#include "demo/areas.h"
#include "devices/memory_printer.h"
#include "frame/runtime.h"
#include "scripted/headless_clock.h"
#include "scripted/script_keyboard.h"

namespace sk::bench {
namespace {

class FrameKeeper final : public Presenter {
 public:
  // Holds a reference, so the vector must outlive the keeper.
  explicit FrameKeeper(std::vector<Console>& frames) : frames_(frames) {}
  // The runtime goes on changing its one console, so each frame is stored as a full copy.
  void waiting_for_key(const Console& console) override { frames_.push_back(console); }
  void refresh(const Console& console) override { frames_.push_back(console); }

 private:
  std::vector<Console>& frames_;
};

}  // namespace

int Course::keys() const {
  int n = 0;
  // Steps of other kinds are left out, so this can be less than steps.size().
  for (const ScriptStep& s : steps) n += s.kind == ScriptStep::Kind::kKey ? 1 : 0;
  return n;
}

Course load_course() {
  const char* path = std::getenv("SKDEMO_COURSE");
  // An empty variable counts as unset and falls back to the path built into the program.
  const KeyScript script = load_key_file(path && *path ? path : SKDEMO_COURSE_KEYS);
  if (!script.ok()) return {{}, script.error->message()};
  return {script.steps, {}};
}

CourseFrames course_frames(const Course& course, bool monochrome) {
  CourseFrames result;
  Console console(monochrome);
  HeadlessClock clock(Date{1992, 1, 5});
  BreakFlag break_flag;
  ScriptKeyboard keyboard(course.steps, clock, break_flag);
  SilentSpeaker speaker;
  Trace trace;
  FrameKeeper presenter(result.frames);
  MemoryPrinter printer;
  Platform platform{console, keyboard, clock, speaker, break_flag, presenter, trace, printer};
  const ProcedureSet procedures = demo_procedures();
  RuntimeOptions options;
  options.write_dump = write_error_dump;
  Runtime runtime(platform, options, procedures);
  try {
    result.exit_code = runtime.run();
  } catch (const KeysExhausted&) {
    // A script that ends too early gives 3, and the frames gathered up to then are still returned.
    result.exit_code = 3;
  }
  return result;
}

}  // namespace sk::bench
