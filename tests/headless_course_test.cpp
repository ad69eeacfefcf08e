// The demo's whole course (tests/course.keys) run headless in this process, which the
// sanitizer build thereby checks for memory and undefined-behaviour faults from start to end;
// and a run whose keys file cannot be read to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "app/headless_run.h"
#include "scripted/key_script.h"
#include "tests/support/temp_dir.h"

namespace sk {
namespace {

TEST(HeadlessCourse, RunsToTheEndWithEveryKeyTaken) {
  const KeyScript script = load_key_file(std::string(SKDEMO_SOURCE_DIR) + "/tests/course.keys");
  ASSERT_TRUE(script.ok()) << script.error->message();
  StepList steps(script.steps);
  HeadlessConfig config;
  config.steps = &steps;
  config.keep_trace = true;
  const HeadlessResult run = run_headless(config);
  EXPECT_EQ(run.exit_code, 0) << "the course should end the program through Exit Demo";
  // A key a screen does not take beeps; the course only types keys that lead somewhere.
  EXPECT_EQ(std::count_if(run.trace.begin(), run.trace.end(),
                          [](const std::string& line) { return line.rfind("beep ", 0) == 0; }),
            0);
  EXPECT_TRUE(run.error_report.empty());
}

// The run reads its keys file as it goes: a file that was checked and then changed so that
// it no longer parses ends the run there as a failure, after the keys before it were typed.
TEST(HeadlessCourse, AKeysFileThatStopsParsingEndsTheRunAsAFailure) {
  test::TempDir dir("changed-keys");
  const std::string path = dir.file("keys.txt");
  std::ofstream(path) << "Enter Enter\nEnter Down\n";
  ASSERT_TRUE(load_key_file(path).ok());
  std::ofstream(path) << "Enter Enter\nEnter Flurb\n";

  KeyFile steps(path);
  HeadlessConfig config;
  config.steps = &steps;
  config.keep_trace = true;
  const HeadlessResult run = run_headless(config);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.script_error.rfind(path + ":2: token 2 \"Flurb\": expected a key name", 0), 0u)
      << run.script_error;
  EXPECT_EQ(std::count(run.trace.begin(), run.trace.end(), "key 257"), 3);
  EXPECT_NE(run.final_screen.find("DEMO MAIN MENU"), std::string::npos);
}

}  // namespace
}  // namespace sk
