// The runtime options every run of the program starts from, on this terminal or headless: the
// input settings, the system's version text that a run-time error report opens with, and where
// that report's dump file goes.
#pragma once

#include <string>

#include "frame/runtime.h"

namespace sk {

std::string version_text();
RuntimeOptions program_runtime_options(const InputSettings& input);

}  // namespace sk
