// Fuzzes the key script parser over --keys text and keys-file contents: it must return steps
// or an error that says where, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scripted/key_script.h"

namespace {

void check(const sk::KeyScript& s, bool file) {
  if (!s.ok()) {
    if (s.error->token < 1 || s.error->text.empty() || s.error->message().empty()) std::abort();
    if (file && s.error->line < 1) std::abort();
    return;
  }
  for (const sk::ScriptStep& step : s.steps) {
    if (step.kind == sk::ScriptStep::Kind::kIdle &&
        (step.ticks < 0 || step.ticks > sk::kMaxIdleTicks)) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check(sk::parse_key_script(text), false);
  check(sk::parse_key_file(text, "fuzz"), true);
  return 0;
}
