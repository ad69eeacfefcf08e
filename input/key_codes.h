// Key codes: the 16-bit numbers the key reader delivers, one per key. Printable characters
// are their own code; the named keys, Ctrl- and Alt-combinations and function keys follow.
#pragma once

#include <cstdint>

namespace sk::key {

// Codes below this one are characters.
inline constexpr std::uint16_t kFirstNamed = 256;

inline constexpr std::uint16_t kEsc = 256;
inline constexpr std::uint16_t kEnter = 257;  // also keypad Enter
inline constexpr std::uint16_t kBackspace = 258;
inline constexpr std::uint16_t kTab = 259;
inline constexpr std::uint16_t kPadStar = 260;
inline constexpr std::uint16_t kHome = 261;
inline constexpr std::uint16_t kUp = 262;
inline constexpr std::uint16_t kPgUp = 263;
inline constexpr std::uint16_t kPadMinus = 264;
inline constexpr std::uint16_t kLeft = 265;
inline constexpr std::uint16_t kRight = 266;
inline constexpr std::uint16_t kPadPlus = 267;
inline constexpr std::uint16_t kEnd = 268;
inline constexpr std::uint16_t kDown = 269;
inline constexpr std::uint16_t kPgDn = 270;
inline constexpr std::uint16_t kIns = 271;
inline constexpr std::uint16_t kDel = 272;
inline constexpr std::uint16_t kShiftEsc = 273;
inline constexpr std::uint16_t kShiftEnter = 274;  // also Shift-keypad Enter
inline constexpr std::uint16_t kShiftBackspace = 275;
inline constexpr std::uint16_t kShiftTab = 276;
inline constexpr std::uint16_t kShiftPadMinus = 277;
inline constexpr std::uint16_t kShiftPadPlus = 278;
inline constexpr std::uint16_t kCtrlEsc = 279;
inline constexpr std::uint16_t kCtrlEnter = 280;  // also Ctrl-keypad Enter
inline constexpr std::uint16_t kCtrlBackspace = 281;
inline constexpr std::uint16_t kCtrlPrtSc = 282;
inline constexpr std::uint16_t kCtrlHome = 283;
inline constexpr std::uint16_t kCtrlPgUp = 284;
inline constexpr std::uint16_t kCtrlLeft = 285;
inline constexpr std::uint16_t kCtrlRight = 286;
inline constexpr std::uint16_t kCtrlEnd = 287;
inline constexpr std::uint16_t kCtrlPgDn = 288;
inline constexpr std::uint16_t kShiftSpace = 289;
inline constexpr std::uint16_t kCtrlSpace = 290;

// Ctrl with a key: kCtrl + its character, e.g. Ctrl-A 577, Ctrl-2 562, Ctrl-minus 557,
// Ctrl-[ 603 (Ctrl with a letter uses the upper-case letter).
inline constexpr std::uint16_t kCtrl = 512;
// Alt with a key: kAlt + its character, e.g. Alt-A 1089, Alt-0 1072, Alt-= 1085.
inline constexpr std::uint16_t kAlt = 1024;

// Function keys: base + the key's number, F1 2049 ... F12 2060.
inline constexpr std::uint16_t kFunction = 2048;
inline constexpr std::uint16_t kCtrlFunction = 2560;
inline constexpr std::uint16_t kAltFunction = 3072;
inline constexpr std::uint16_t kShiftFunction = 3584;

inline constexpr std::uint16_t kF1 = kFunction + 1;
inline constexpr std::uint16_t kF2 = kFunction + 2;
inline constexpr std::uint16_t kF3 = kFunction + 3;
inline constexpr std::uint16_t kF4 = kFunction + 4;
inline constexpr std::uint16_t kF5 = kFunction + 5;
inline constexpr std::uint16_t kF6 = kFunction + 6;
inline constexpr std::uint16_t kF7 = kFunction + 7;
inline constexpr std::uint16_t kF8 = kFunction + 8;
inline constexpr std::uint16_t kF9 = kFunction + 9;
inline constexpr std::uint16_t kF10 = kFunction + 10;
inline constexpr std::uint16_t kF11 = kFunction + 11;
inline constexpr std::uint16_t kF12 = kFunction + 12;
inline constexpr std::uint16_t kShiftF1 = kShiftFunction + 1;

inline constexpr std::uint16_t kCtrlC = kCtrl + 'C';
inline constexpr std::uint16_t kCtrlP = kCtrl + 'P';
inline constexpr std::uint16_t kCtrlQ = kCtrl + 'Q';
inline constexpr std::uint16_t kCtrlS = kCtrl + 'S';

}  // namespace sk::key
