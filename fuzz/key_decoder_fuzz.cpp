// Fuzzes the key decoder. The first byte splits the rest into reads; whatever the split, the
// events must be those of the whole input at once, and after the ESC wait nothing is held.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "terminal/key_decoder.h"

namespace {

std::vector<sk::KeyEvent> decode(std::span<const std::uint8_t> input, std::size_t step) {
  sk::KeyDecoder d;
  std::vector<sk::KeyEvent> events;
  for (std::size_t pos = 0; pos < input.size(); pos += step) {
    d.feed(input.subspan(pos, std::min(step, input.size() - pos)));
    for (const sk::KeyEvent& e : d.take()) events.push_back(e);
  }
  d.expire();
  if (d.holding()) std::abort();
  for (const sk::KeyEvent& e : d.take()) {
    (void)e.keystroke();
    events.push_back(e);
  }
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t step = data[0] % 8 + 1;
  const std::span<const std::uint8_t> input(data + 1, size - 1);
  if (decode(input, step) != decode(input, input.size() + 1)) std::abort();
  return 0;
}
