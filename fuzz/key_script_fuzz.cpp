// Fuzzes the key script parser over --keys text and keys-file contents: it must return steps
// or an error that says where, never crash; and a keys file read a byte at a time must read as
// it does whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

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

// The file's bytes given one at a time, so that every token, comment and line end crosses
// from one piece to the next.
void check_in_pieces(std::string_view text, const sk::KeyScript& whole) {
  sk::KeyScriptReader reader(
      [&text] {
        const std::string_view piece = text.substr(0, 1);
        text.remove_prefix(piece.size());
        return piece;
      },
      "fuzz");
  std::vector<sk::ScriptStep> steps;
  while (const std::optional<sk::ScriptStep> step = reader.next()) steps.push_back(*step);
  if (steps != whole.steps || reader.error().has_value() != whole.error.has_value()) std::abort();
  if (whole.error && reader.error()->message() != whole.error->message()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check(sk::parse_key_script(text), false);
  const sk::KeyScript file = sk::parse_key_file(text, "fuzz");
  check(file, true);
  check_in_pieces(text, file);
  return 0;
}
