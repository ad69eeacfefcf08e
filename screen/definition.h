// A procedure's stored definition: the descriptor of typed entries and the data area with the
// text pool and the static local variables. Every multi-byte number is little-endian; an entry
// is named by its byte offset in the descriptor (a reference). The only bytes that change
// while the program runs are the work bytes that OPEN writes and the variables' storage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sk {

using Ref = std::uint16_t;
inline constexpr Ref kNoRef = 0xFFFF;
inline constexpr Ref kGlobalBit = 0x8000;
inline constexpr Ref kScreenHeaderRef = 7;

namespace entry {
inline constexpr std::uint8_t kProcedureHead = 0x04;
inline constexpr std::uint8_t kRepeatGroup = 0x09;
inline constexpr std::uint8_t kMenuItem = 0x0A;
inline constexpr std::uint8_t kText = 0x0B;
inline constexpr std::uint8_t kDisplayItem = 0x0C;
inline constexpr std::uint8_t kByteConst = 0x0D;
inline constexpr std::uint8_t kWordConst = 0x0E;
inline constexpr std::uint8_t kStringConst = 0x12;
inline constexpr std::uint8_t kPicture = 0x13;
inline constexpr std::uint8_t kRecord = 0x15;
inline constexpr std::uint8_t kIntVar = 0x17;
inline constexpr std::uint8_t kLongVar = 0x18;
inline constexpr std::uint8_t kStringVar = 0x1B;
inline constexpr std::uint8_t kPictureStringVar = 0x1C;
inline constexpr std::uint8_t kReport = 0x2C;
inline constexpr std::uint8_t kDetail = 0x2D;
inline constexpr std::uint8_t kScreenHeader = 0x31;
inline constexpr std::uint8_t kEntryField = 0x32;
inline constexpr std::uint8_t kMenuField = 0x33;
inline constexpr std::uint8_t kPauseField = 0x34;
inline constexpr std::uint8_t kField35 = 0x35;
inline constexpr std::uint8_t kColourBox = 0x36;
inline constexpr std::uint8_t kField37 = 0x37;
inline constexpr std::uint8_t kItem38 = 0x38;
}  // namespace entry

// Entry flags of screen entries (meaning depends on the kind).
namespace eflag {
inline constexpr std::uint16_t kColourBeneath = 0x0001;
inline constexpr std::uint16_t kBlink = 0x0002;
inline constexpr std::uint16_t kReverse = 0x0004;
inline constexpr std::uint16_t kIntensity = 0x0008;
inline constexpr std::uint16_t kFromScreen = 0x0010;  // boxes: characters from before OPEN
inline constexpr std::uint16_t kInPool = 0x0020;
inline constexpr std::uint16_t kStandard = 0x0040;  // fields and items: selected = reversed
inline constexpr std::uint16_t kRunLength = 0x0080;
inline constexpr std::uint16_t kMenuWraps = 0x0100;
inline constexpr std::uint16_t kMenuFirstLetter = 0x1000;
}  // namespace eflag

// Screen header flags.
namespace hflag {
inline constexpr std::uint16_t kColourOfCurrent = 0x0001;
inline constexpr std::uint16_t kBlink = 0x0002;
inline constexpr std::uint16_t kReverse = 0x0004;
inline constexpr std::uint16_t kIntensity = 0x0008;
inline constexpr std::uint16_t kNoClear = 0x0010;
inline constexpr std::uint16_t kStandard = 0x0040;
inline constexpr std::uint16_t kCapture = 0x8000;
}  // namespace hflag

struct Definition {
  std::vector<std::uint8_t> descriptor;
  std::vector<std::uint8_t> data;

  std::uint8_t u8(std::size_t at) const { return descriptor.at(at); }
  std::uint16_t u16(std::size_t at) const {
    return static_cast<std::uint16_t>(descriptor.at(at) | descriptor.at(at + 1) << 8);
  }
  // A 24-bit data offset: the high byte (bits 16-23), then the little-endian low word.
  std::uint32_t data_offset(std::size_t at) const {
    return static_cast<std::uint32_t>(descriptor.at(at)) << 16 | u16(at + 1);
  }
  void set_u8(std::size_t at, std::uint8_t v) { descriptor.at(at) = v; }
};

// Swaps foreground bits 0-2 with background bits 4-6; intensity and blink stay.
constexpr std::uint8_t reversed(std::uint8_t a) {
  return static_cast<std::uint8_t>((a & 0x88) | (a & 0x07) << 4 | (a & 0x70) >> 4);
}

}  // namespace sk
