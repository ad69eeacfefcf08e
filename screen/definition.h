// A procedure's stored definition: the descriptor of typed entries and the data area with the
// text pool and the static local variables. Every multi-byte number is little-endian; an entry
// is named by its byte offset in the descriptor (a reference). The only bytes that change
// while the program runs are the work bytes that OPEN writes and the variables' storage.
#pragma once

#include <cstdint>
#include <span>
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

// Byte offsets inside the screen header, which stands at kScreenHeaderRef.
namespace hbyte {
inline constexpr unsigned kFlags = 1;
inline constexpr unsigned kColour = 3;  // the window colour
inline constexpr unsigned kRows = 5, kCols = 6;
inline constexpr unsigned kRowRef = 7, kColRef = 9;  // expressions: the window's place
inline constexpr unsigned kHelp = 11;
inline constexpr unsigned kBorder = 13;  // 0xFF: unchanged
inline constexpr unsigned kCount = 14;   // the number of screen entries that follow
inline constexpr unsigned kSize = 16;
}  // namespace hbyte

// Byte offsets inside an entry, counted from its type byte. Every screen entry begins with the
// type, the flags, the design colour, a work byte, the row, the column and a repeat group; what
// follows depends on the kind. Work bytes are written by OPEN.
namespace ebyte {
inline constexpr unsigned kFlags = 1;
inline constexpr unsigned kColour = 3;
inline constexpr unsigned kWorkColour = 4;  // the effective colour
inline constexpr unsigned kRow = 5, kCol = 6;
inline constexpr unsigned kGroup = 7;
// Colour boxes.
inline constexpr unsigned kBoxRows = 9, kBoxCols = 10;
// Repeat groups: counts down and across, steps down and across, the index variable, and three
// words the accept loop uses for repeated fields.
inline constexpr unsigned kDown = 7, kAcross = 8, kRowStep = 9, kColStep = 10;
inline constexpr unsigned kIndexVar = 11, kGroupWords = 13;
// Texts (the data offset is 24 bits).
inline constexpr unsigned kTextLength = 9, kTextData = 10;
// Display items.
inline constexpr unsigned kDisplayPicture = 9;
// Fields and menu items.
inline constexpr unsigned kSelectedColour = 9;
inline constexpr unsigned kWorkSelected = 10;  // the effective selected colour
inline constexpr unsigned kHelpTopic = 11;
// Fields.
inline constexpr unsigned kPicture = 13;
inline constexpr unsigned kGoBack = 15;     // expression: the field to go back to
inline constexpr unsigned kVariable = 17;   // entry and menu fields
inline constexpr unsigned kPrompt = 17;     // pause fields
inline constexpr unsigned kItemCount = 19;  // menu fields: the menu items that follow
// Menu items.
inline constexpr unsigned kItemValue = 15;  // what the menu's variable receives
inline constexpr unsigned kItemKey = 17;    // the key that chooses the item
inline constexpr unsigned kItemLength = 19, kItemData = 20;
// Pictures: the display length, the kind, the date format and separator, then one token of two
// bytes (a character and its class) for each position.
inline constexpr unsigned kPictureLength = 1, kPictureKind = 2;
inline constexpr unsigned kDateFormat = 7, kDateSeparator = 8;
inline constexpr unsigned kPictureTokens = 25;
// Pool entries.
inline constexpr unsigned kValue = 1;                         // byte and word constants
inline constexpr unsigned kStorage = 1;                       // variables: the 24-bit data offset
inline constexpr unsigned kStringLength = 4;                  // string variables
inline constexpr unsigned kConstLength = 1, kConstChars = 2;  // string constants
}  // namespace ebyte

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

// Stored bytes of a definition that the program holds as constants; a run works on a copy.
struct StoredDefinition {
  std::span<const std::uint8_t> descriptor;
  std::span<const std::uint8_t> data;
};

inline StoredDefinition stored(const Definition& d) { return {d.descriptor, d.data}; }
inline Definition copy_of(StoredDefinition d) {
  return {{d.descriptor.begin(), d.descriptor.end()}, {d.data.begin(), d.data.end()}};
}

// A header's border colour that leaves the display border as it is.
inline constexpr std::uint8_t kBorderUnchanged = 0xFF;

// Bits of a colour attribute besides the foreground (0-2) and background (4-6) colours.
inline constexpr std::uint8_t kIntensityBit = 0x08;
inline constexpr std::uint8_t kBlinkBit = 0x80;

// Swaps foreground bits 0-2 with background bits 4-6; intensity and blink stay.
constexpr std::uint8_t reversed(std::uint8_t a) {
  return static_cast<std::uint8_t>((a & 0x88) | (a & 0x07) << 4 | (a & 0x70) >> 4);
}

}  // namespace sk
