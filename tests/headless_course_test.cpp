// The demo's whole course (tests/course.keys) run headless in this process, which the
// sanitizer build thereby checks for memory and undefined-behaviour faults from start to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/headless_run.h"

namespace sk {
namespace {

TEST(HeadlessCourse, RunsToTheEndWithEveryKeyTaken) {
  const KeyScript script = load_key_file(std::string(SKDEMO_SOURCE_DIR) + "/tests/course.keys");
  ASSERT_TRUE(script.ok()) << script.error->message();
  HeadlessConfig config;
  config.steps = script.steps;
  const HeadlessResult run = run_headless(config);
  EXPECT_EQ(run.exit_code, 0) << "the course should end the program through Exit Demo";
  // A key a screen does not take beeps; the course only types keys that lead somewhere.
  EXPECT_EQ(std::count_if(run.trace.begin(), run.trace.end(),
                          [](const std::string& line) { return line.rfind("beep ", 0) == 0; }),
            0);
  EXPECT_TRUE(run.error_report.empty());
}

}  // namespace
}  // namespace sk
