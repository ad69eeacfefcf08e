// GLOBAL_RECORD: 64 bytes without gaps, TEXT_A (30 characters), PAGE_NUMBER and LINE_NUMBER
// (16-bit signed) and DEVICE_NAME (30 characters). Stored definitions name its members by
// their global references.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "screen/definition.h"

namespace sk {

class GlobalRecord {
 public:
  static constexpr std::size_t kSize = 64;
  static constexpr std::size_t kNameLength = 30;
  // Where the members stand; TEXT_A is first.
  static constexpr std::size_t kPageNumberAt = 30, kLineNumberAt = 32, kDeviceNameAt = 34;

  GlobalRecord();

  std::int16_t page_number() const { return get16(kPageNumberAt); }
  void set_page_number(std::int16_t v) { put16(kPageNumberAt, v); }
  std::int16_t line_number() const { return get16(kLineNumberAt); }
  void set_line_number(std::int16_t v) { put16(kLineNumberAt, v); }
  std::span<std::uint8_t, kNameLength> text_a() {
    return std::span<std::uint8_t, kNameLength>(bytes_.data(), kNameLength);
  }
  std::span<std::uint8_t, kNameLength> device_name() {
    return std::span<std::uint8_t, kNameLength>(bytes_.data() + kDeviceNameAt, kNameLength);
  }

  // The storage of a member named by its global reference; empty for any other reference.
  std::span<std::uint8_t> member(Ref ref);

 private:
  std::int16_t get16(std::size_t at) const {
    return static_cast<std::int16_t>(bytes_[at] | bytes_[at + 1] << 8);
  }
  void put16(std::size_t at, std::int16_t v) {
    bytes_[at] = static_cast<std::uint8_t>(v & 0xFF);
    bytes_[at + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8);
  }
  std::array<std::uint8_t, kSize> bytes_{};
};

}  // namespace sk
