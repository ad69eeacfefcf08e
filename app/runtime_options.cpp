/*
 * Fills in the options that both kinds of run share; the version text is the bare program name
 * when the build defines no SKDEMO_VERSION.
 */
#include "app/runtime_options.h"

#include "app/error_dump.h"

namespace sk {

std::string version_text() {
#ifdef SKDEMO_VERSION
  return std::string("skdemo ") + SKDEMO_VERSION;
#else
  return "skdemo";
#endif
}

RuntimeOptions program_runtime_options(const InputSettings& input) {
  RuntimeOptions options;
  options.input = input;
  options.version_text = version_text();
  options.write_dump = write_error_dump;
  return options;
}

}  // namespace sk
