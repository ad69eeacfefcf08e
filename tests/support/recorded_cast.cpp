/*
 * Runs a key script headless with a recorder attached and returns the run's result together with
 * the cast text.
 */
#include "tests/support/recorded_cast.h"

#include <gtest/gtest.h>

#include "recording/cast_recorder.h"
#include "scripted/key_script.h"
#include "tests/support/string_sink.h"

namespace sk::test {

RecordedCast record_cast(std::string_view keys, double pace, bool mono) {
  const KeyScript script = parse_key_script(keys);
  // A bad script fails the test without stopping it here; the run still follows.
  EXPECT_TRUE(script.ok());
  StringSink out;
  CastRecorder recorder(out, pace);
  StepList steps(script.steps);
  HeadlessConfig config;
  config.steps = &steps;
  config.mono = mono;
  config.recorders = {&recorder};
  RecordedCast c;
  c.run = sk::run_headless(config);
  EXPECT_TRUE(recorder.ok());
  c.text = out.bytes();
  return c;
}

}  // namespace sk::test
