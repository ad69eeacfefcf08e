// The hot-key table: 16 ranges of key codes, global to the program. A key in a range ends the
// field being edited at once. An entry whose lowest code is 0 is free.
#pragma once

#include <array>
#include <cstdint>

namespace sk {

class HotKeys {
 public:
  static constexpr std::size_t kEntries = 16;

  // HOTKEY(): free all entries.
  void clear() { entries_.fill({0, 0}); }
  // HOTKEY(k) and HOTKEY(k1, k2): the first free entry takes the range; a full table ignores it.
  void add(std::uint16_t k1, std::uint16_t k2);
  void add(std::uint16_t k) { add(k, k); }
  bool matches(std::uint16_t code) const;

 private:
  struct Range {
    std::uint16_t low = 0, high = 0;
  };
  std::array<Range, kEntries> entries_{};
};

}  // namespace sk
