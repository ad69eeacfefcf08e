/*
 * Turns a key and a shift state into a BIOS key word, and names or printable characters back into
 * keys, all from one constant table. The table is built at compile time, letters and function keys
 * by formula and the rest as literal words, and a static assertion ties each row's position to its
 * key's enum value. Lookups by key index the table directly; lookups by name or character scan it
 * from the top, so row order also decides which key wins when several type the same character.
 */
#include "core/pc_keyboard.h"

#include <array>

#include "core/ignoring_case.h"

namespace sk {
namespace {

// One key: its name and the BIOS words plain, with Shift, Ctrl and Alt; 0 where the BIOS
// gives no keystroke.
struct KeyRow {
  PcKey key;
  std::string_view name;
  std::uint16_t plain, shifted, ctrl, alt;
};

// name must be one capital ASCII letter, since the characters are computed from its code. For A
// with scan code 0x1E this gives plain 0x1E61, shifted 0x1E41, Ctrl 0x1E01 (0x41 - 0x40) and Alt
// 0x1E00, a keystroke whose character is 0.
constexpr KeyRow letter(PcKey key, std::string_view name, std::uint16_t scan) {
  const auto upper = static_cast<std::uint16_t>(name[0]);
  const auto at = static_cast<std::uint16_t>(scan << 8);
  return {key,
          name,
          static_cast<std::uint16_t>(at | (upper + 0x20)),
          static_cast<std::uint16_t>(at | upper),
          static_cast<std::uint16_t>(at | (upper - 0x40)),
          at};
}

// F1-F10 have consecutive scan codes at each level; F11 and F12 came with the enhanced
// keyboard and sit elsewhere.
constexpr KeyRow function_key(int n, std::string_view name) {
  if (n == 11) return {PcKey::kF11, name, 0x8500, 0x8700, 0x8900, 0x8B00};
  if (n == 12) return {PcKey::kF12, name, 0x8600, 0x8800, 0x8A00, 0x8C00};
  // The key's offset goes into the scan code and the character stays 0: F3 gives 0x3D00 plain,
  // 0x5600 with Shift, 0x6000 with Ctrl and 0x6A00 with Alt.
  const auto at = [n](int base) { return static_cast<std::uint16_t>((base + n - 1) << 8); };
  return {pc_key_after(PcKey::kF1, n - 1), name, at(0x3B), at(0x54), at(0x5E), at(0x68)};
}

using enum PcKey;

// clang-format off
constexpr std::array<KeyRow, kPcKeyCount> kRows = {{
    letter(kA, "A", 0x1E), letter(kB, "B", 0x30), letter(kC, "C", 0x2E),
    letter(kD, "D", 0x20), letter(kE, "E", 0x12), letter(kF, "F", 0x21),
    letter(kG, "G", 0x22), letter(kH, "H", 0x23), letter(kI, "I", 0x17),
    letter(kJ, "J", 0x24), letter(kK, "K", 0x25), letter(kL, "L", 0x26),
    letter(kM, "M", 0x32), letter(kN, "N", 0x31), letter(kO, "O", 0x18),
    letter(kP, "P", 0x19), letter(kQ, "Q", 0x10), letter(kR, "R", 0x13),
    letter(kS, "S", 0x1F), letter(kT, "T", 0x14), letter(kU, "U", 0x16),
    letter(kV, "V", 0x2F), letter(kW, "W", 0x11), letter(kX, "X", 0x2D),
    letter(kY, "Y", 0x15), letter(kZ, "Z", 0x2C),
    {k1, "1", 0x0231, 0x0221, 0, 0x7800},
    {k2, "2", 0x0332, 0x0340, 0x0300, 0x7900},
    {k3, "3", 0x0433, 0x0423, 0, 0x7A00},
    {k4, "4", 0x0534, 0x0524, 0, 0x7B00},
    {k5, "5", 0x0635, 0x0625, 0, 0x7C00},
    {k6, "6", 0x0736, 0x075E, 0x071E, 0x7D00},
    {k7, "7", 0x0837, 0x0826, 0, 0x7E00},
    {k8, "8", 0x0938, 0x092A, 0, 0x7F00},
    {k9, "9", 0x0A39, 0x0A28, 0, 0x8000},
    {k0, "0", 0x0B30, 0x0B29, 0, 0x8100},
    {kGrave, "`", 0x2960, 0x297E, 0, 0x2900},
    {kMinus, "-", 0x0C2D, 0x0C5F, 0x0C1F, 0x8200},
    {kEquals, "=", 0x0D3D, 0x0D2B, 0, 0x8300},
    {kLeftBracket, "[", 0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},
    {kRightBracket, "]", 0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},
    {kBackslash, "\\", 0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},
    {kSemicolon, ";", 0x273B, 0x273A, 0, 0x2700},
    {kQuote, "'", 0x2827, 0x2822, 0, 0x2800},
    {kComma, ",", 0x332C, 0x333C, 0, 0x3300},
    {kPeriod, ".", 0x342E, 0x343E, 0, 0x3400},
    {kSlash, "/", 0x352F, 0x353F, 0, 0x3500},
    {kSpace, "Space", 0x3920, 0x3920, 0x3920, 0x3920},
    {kEnter, "Enter", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {kEsc, "Esc", 0x011B, 0x011B, 0x011B, 0x0100},
    {kTab, "Tab", 0x0F09, 0x0F00, 0x9400, 0xA500},
    {kBackspace, "Backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {kIns, "Ins", 0x52E0, 0x52E0, 0x92E0, 0xA200},
    {kDel, "Del", 0x53E0, 0x53E0, 0x93E0, 0xA300},
    {kHome, "Home", 0x47E0, 0x47E0, 0x77E0, 0x9700},
    {kEnd, "End", 0x4FE0, 0x4FE0, 0x75E0, 0x9F00},
    {kPgUp, "PgUp", 0x49E0, 0x49E0, 0x84E0, 0x9900},
    {kPgDn, "PgDn", 0x51E0, 0x51E0, 0x76E0, 0xA100},
    {kUp, "Up", 0x48E0, 0x48E0, 0x8DE0, 0x9800},
    {kDown, "Down", 0x50E0, 0x50E0, 0x91E0, 0xA000},
    {kLeft, "Left", 0x4BE0, 0x4BE0, 0x73E0, 0x9B00},
    {kRight, "Right", 0x4DE0, 0x4DE0, 0x74E0, 0x9D00},
    // The keypad with NumLock off: Shift types the digit. Alt with a keypad key starts an
    // Alt-keypad entry, which gives no keystroke of its own.
    {kPadIns, "KpIns", 0x5200, 0x5230, 0x9200, 0},
    {kPadDel, "KpDel", 0x5300, 0x532E, 0x9300, 0},
    {kPadHome, "KpHome", 0x4700, 0x4737, 0x7700, 0},
    {kPadEnd, "KpEnd", 0x4F00, 0x4F31, 0x7500, 0},
    {kPadPgUp, "KpPgUp", 0x4900, 0x4939, 0x8400, 0},
    {kPadPgDn, "KpPgDn", 0x5100, 0x5133, 0x7600, 0},
    {kPadUp, "KpUp", 0x4800, 0x4838, 0x8D00, 0},
    {kPadDown, "KpDown", 0x5000, 0x5032, 0x9100, 0},
    {kPadLeft, "KpLeft", 0x4B00, 0x4B34, 0x7300, 0},
    {kPadRight, "KpRight", 0x4D00, 0x4D36, 0x7400, 0},
    {kPadBegin, "KpBegin", 0x4C00, 0x4C35, 0x8F00, 0},
    // The keypad with NumLock on: Shift gives the cursor key.
    {kPad0, "Kp0", 0x5230, 0x5200, 0x9200, 0},
    {kPad1, "Kp1", 0x4F31, 0x4F00, 0x7500, 0},
    {kPad2, "Kp2", 0x5032, 0x5000, 0x9100, 0},
    {kPad3, "Kp3", 0x5133, 0x5100, 0x7600, 0},
    {kPad4, "Kp4", 0x4B34, 0x4B00, 0x7300, 0},
    {kPad5, "Kp5", 0x4C35, 0x4C00, 0x8F00, 0},
    {kPad6, "Kp6", 0x4D36, 0x4D00, 0x7400, 0},
    {kPad7, "Kp7", 0x4737, 0x4700, 0x7700, 0},
    {kPad8, "Kp8", 0x4838, 0x4800, 0x8D00, 0},
    {kPad9, "Kp9", 0x4939, 0x4900, 0x8400, 0},
    {kPadPoint, "Kp.", 0x532E, 0x5300, 0x9300, 0},
    {kPadStar, "Kp*", 0x372A, 0x372A, 0x9600, 0x3700},
    {kPadMinus, "Kp-", 0x4A2D, 0x4A2D, 0x8E00, 0x4A00},
    {kPadPlus, "Kp+", 0x4E2B, 0x4E2B, 0x9000, 0x4E00},
    {kPadSlash, "Kp/", 0xE02F, 0xE02F, 0x9500, 0xA400},
    {kPadEnter, "KpEnter", 0xE00D, 0xE00D, 0xE00A, 0xA600},
    function_key(1, "F1"), function_key(2, "F2"), function_key(3, "F3"),
    function_key(4, "F4"), function_key(5, "F5"), function_key(6, "F6"),
    function_key(7, "F7"), function_key(8, "F8"), function_key(9, "F9"),
    function_key(10, "F10"), function_key(11, "F11"), function_key(12, "F12"),
    // PrtSc itself prints the screen and Alt-PrtSc is SysRq; only Ctrl-PrtSc is a keystroke.
    {kPrintScreen, "PrtSc", 0, 0, 0x7200, 0},
}};
// clang-format on

constexpr bool rows_in_key_order() {
  for (int i = 0; i < kPcKeyCount; ++i) {
    if (static_cast<int>(kRows[static_cast<std::size_t>(i)].key) != i) return false;
  }
  return true;
}
// row() indexes without looking at the stored key, so a row out of place would give another key's
// words. A missing row is caught too, because the zero-filled entry it leaves at the end has the
// key kA.
static_assert(rows_in_key_order(), "kRows must be indexed by PcKey");

// key must be one of the enumerators; the index is not range-checked.
const KeyRow& row(PcKey key) { return kRows[static_cast<std::size_t>(key)]; }

}  // namespace

// The view points at a string literal, so it stays valid for the whole run.
std::string_view pc_key_name(PcKey key) { return row(key).name; }

// Names match whole, so "f1" finds F1 and not F10, and an empty name finds nothing.
std::optional<PcKey> pc_key_named(std::string_view name) {
  for (const KeyRow& r : kRows) {
    if (same_ignoring_case(r.name, name)) return r.key;
  }
  return std::nullopt;
}

std::optional<KeyStroke> pc_keystroke(PcKey key, std::uint8_t shift_state) {
  const KeyRow& r = row(key);
  std::uint16_t word = r.plain;
  // The first level that applies decides, with no fallback to another: Alt with Kp7 takes the 0 in
  // the alt column and gives nothing, although the plain word is 0x4737.
  if (shift_state & shift::kAlt) {
    word = r.alt;
  } else if (shift_state & shift::kCtrl) {
    word = r.ctrl;
  } else if (shift_state & (shift::kLeftShift | shift::kRightShift)) {
    word = r.shifted;
  }
  // The whole word is tested, not just the character: Ctrl-2 is 0x0300 and counts as a keystroke,
  // Ctrl-1 is 0 and does not.
  if (word == 0) return std::nullopt;
  return KeyStroke{word, shift_state};
}

std::optional<TypedChar> pc_key_for_char(char c) {
  // Where char is signed, bytes from 0x80 up are negative and fail the first test.
  if (c < 0x20 || c > 0x7E) return std::nullopt;
  const auto ch = static_cast<std::uint8_t>(c);
  // Rows run from the main block to the keypad, so '7' is the top-row 7, not the keypad's.
  for (const KeyRow& r : kRows) {
    // Plain is tried before shifted, so a space needs no Shift. The first matching row wins even
    // if it needs Shift: '+' gives kEquals with Shift, as that row precedes kPadPlus.
    if ((r.plain & 0xFF) == ch && (r.plain >> 8) != 0) return TypedChar{r.key, false};
    if ((r.shifted & 0xFF) == ch && (r.shifted >> 8) != 0) return TypedChar{r.key, true};
  }
  return std::nullopt;
}

}  // namespace sk
