/*
 * Keeps inclusive ranges of key codes and tells whether a code falls in one.
 */
#include "input/hot_keys.h"

#include <algorithm>

namespace sk {

void HotKeys::add(std::uint16_t k1, std::uint16_t k2) {
  for (Range& r : entries_)
    if (r.low == 0) {
      // The ends may come in either order: 270, 262 becomes 262 to 270.
      r = {std::min(k1, k2), std::max(k1, k2)};
      return;
    }
}

bool HotKeys::matches(std::uint16_t code) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Range& r) { return r.low != 0 && r.low <= code && code <= r.high; });
}

}  // namespace sk
