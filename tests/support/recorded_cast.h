// A headless run recorded as an asciicast in memory, as `--cast` records it to a file.
#pragma once

#include <string>
#include <string_view>

#include "app/headless_run.h"

namespace sk::test {

struct RecordedCast {
  std::string text;  // the recording
  HeadlessResult run;
};

// Runs the program on the key script with a recorder at `pace` seconds a frame.
RecordedCast record_cast(std::string_view keys, double pace, bool mono = false);

}  // namespace sk::test
