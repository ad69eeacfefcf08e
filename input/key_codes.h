// Key codes: the 16-bit number the key reader delivers for each key. 0 is never delivered.
#pragma once

#include <cstdint>

namespace sk::key {

inline constexpr std::uint16_t kEsc = 256;
inline constexpr std::uint16_t kEnter = 257;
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
inline constexpr std::uint16_t kShiftEnter = 274;
inline constexpr std::uint16_t kShiftBackspace = 275;
inline constexpr std::uint16_t kShiftTab = 276;
inline constexpr std::uint16_t kShiftPadMinus = 277;
inline constexpr std::uint16_t kShiftPadPlus = 278;
inline constexpr std::uint16_t kCtrlEsc = 279;
inline constexpr std::uint16_t kCtrlEnter = 280;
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

// Function keys: base plus the key's number (F1 = base + 1).
inline constexpr std::uint16_t kFBase = 2048;
inline constexpr std::uint16_t kCtrlFBase = 2560;
inline constexpr std::uint16_t kAltFBase = 3072;
inline constexpr std::uint16_t kShiftFBase = 3584;
inline constexpr std::uint16_t kF1 = kFBase + 1;
inline constexpr std::uint16_t kF2 = kFBase + 2;
inline constexpr std::uint16_t kF3 = kFBase + 3;
inline constexpr std::uint16_t kF10 = kFBase + 10;
inline constexpr std::uint16_t kShiftF1 = kShiftFBase + 1;

// Ctrl and Alt with a letter: base plus the upper-case letter.
inline constexpr std::uint16_t kCtrlBase = 512;
inline constexpr std::uint16_t kAltBase = 1024;
inline constexpr std::uint16_t kCtrlC = kCtrlBase + 'C';
inline constexpr std::uint16_t kCtrlP = kCtrlBase + 'P';
inline constexpr std::uint16_t kCtrlQ = kCtrlBase + 'Q';
inline constexpr std::uint16_t kCtrlS = kCtrlBase + 'S';

}  // namespace sk::key
