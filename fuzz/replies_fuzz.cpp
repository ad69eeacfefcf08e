// Fuzzes the scanner of the terminal's answers to the start-up queries. The first byte splits
// the rest into pieces; whatever the split, the answers and the bytes kept as typing must be
// those of the whole input at once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "terminal/replies.h"

namespace {

sk::TerminalReplies scan(std::span<const std::uint8_t> input, std::size_t step) {
  sk::ReplyScanner scanner;
  for (std::size_t pos = 0; pos < input.size(); pos += step)
    scanner.feed(input.subspan(pos, std::min(step, input.size() - pos)));
  return scanner.finish();
}

bool same(const sk::TerminalReplies& a, const sk::TerminalReplies& b) {
  return a.kitty_keyboard == b.kitty_keyboard && a.device_attributes == b.device_attributes &&
         a.direct_colour == b.direct_colour && a.indexed_colour == b.indexed_colour &&
         a.version == b.version && a.terminal_type == b.terminal_type &&
         a.scroll_region == b.scroll_region && a.insert_mode == b.insert_mode && a.other == b.other;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t step = data[0] % 8 + 1;
  const std::span<const std::uint8_t> input(data + 1, size - 1);
  if (!same(scan(input, step), scan(input, input.size() + 1))) std::abort();
  return 0;
}
