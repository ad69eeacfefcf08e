// The course the benchmarks replay: bench/course.keys, the key script that walks every area,
// window and help screen of the demo, prints the three sample reports and leaves by "Exit
// Demo".
#pragma once

#include <string>
#include <vector>

#include "core/console.h"
#include "scripted/key_script.h"

namespace sk::bench {

struct Course {
  std::vector<ScriptStep> steps;
  std::string error;  // set when the keys file could not be read
  int keys() const;
};

// Reads bench/course.keys, or the file named by SKDEMO_COURSE when that is set.
Course load_course();

// The console as a terminal is shown it at every wait for a key (and every refresh) of one
// headless run of the course, in order.
struct CourseFrames {
  std::vector<Console> frames;
  int exit_code = 0;
};
CourseFrames course_frames(const Course& course, bool monochrome);

}  // namespace sk::bench
