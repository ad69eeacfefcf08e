#include "bench/course.h"

#include <cstdlib>

namespace sk::bench {

int Course::keys() const {
  int n = 0;
  for (const ScriptStep& s : steps) n += s.kind == ScriptStep::Kind::kKey ? 1 : 0;
  return n;
}

Course load_course() {
  const char* path = std::getenv("SKDEMO_COURSE");
  const KeyScript script = load_key_file(path && *path ? path : SKDEMO_COURSE_KEYS);
  if (!script.ok()) return {{}, script.error->message()};
  return {script.steps, {}};
}

}  // namespace sk::bench
