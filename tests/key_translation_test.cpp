// Key translation from BIOS keystrokes to key codes, and the PC keyboard table it relies on.
#include "input/key_translation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/pc_keyboard.h"
#include "input/key_codes.h"

namespace sk {
namespace {

// Checks the way from a BIOS keystroke, a word with its shift state, to the program's key code.
// One test compares translate_key() with a long list of cases; two more check that the translation
// table is sorted without duplicates and that it has an entry for the keystrokes pc_keystroke()
// can produce. The second of these uses a binary search, so it relies on the order the first one
// proves. The remaining tests cover the keyboard table itself: the words it gives, and how names
// and characters find their keys.
constexpr std::uint8_t kS = shift::kLeftShift;
constexpr std::uint8_t kRS = shift::kRightShift;
constexpr std::uint8_t kC = shift::kCtrl;
constexpr std::uint8_t kA = shift::kAlt;

struct Case {
  // Scan code in the high byte, character in the low byte: 0x1E61 is scan code 1E with 'a'.
  std::uint16_t word;
  std::uint8_t shift;
  // True when another keystroke is already waiting. The shift state is then ignored for the
  // ambiguous words: 011B with Ctrl is kCtrlEsc when nothing waits, but kEsc when something does.
  bool more_waiting;
  std::uint16_t code;
};

std::string describe(const Case& c) {
  char text[80];
  // The text is about 25 characters long, well within the buffer, and snprintf would cut it rather
  // than run over.
  std::snprintf(text, sizeof text, "word %04X shift %02X more %d", c.word, c.shift,
                c.more_waiting ? 1 : 0);
  return text;
}

TEST(KeyTranslation, TranslatesKeystrokes) {
  // Numbers without a name are a base plus a character or key number: Ctrl-2 is 512 + 50 = 562,
  // Alt-1 is 1024 + 49 = 1073, Shift-F12 is 3584 + 12 = 3596. In the last group 2D01 with Ctrl has
  // no entry of its own and takes the code of 1E01, which has the same low byte, so it gives 577.
  // F000 with Alt finds 0300 in the same way and gives 562. For 1A81 with Ctrl no such entry
  // exists, so the character 81 remains.
  const Case cases[] = {
      // Printable characters, with or without Shift; the keypad digits with NumLock on.
      {0x1E61, 0, false, 'a'},
      {0x1E41, kS, false, 'A'},
      {0x0221, kS, false, '!'},
      {0x4737, 0, false, '7'},
      {0x532E, 0, false, '.'},
      {0xE02F, 0, false, '/'},
      // The seven ambiguous words: the shift state counts only with nothing waiting.
      {0x011B, 0, false, key::kEsc},
      {0x011B, kS, false, key::kShiftEsc},
      {0x011B, kRS, false, key::kShiftEsc},
      {0x011B, kC, false, key::kCtrlEsc},
      {0x011B, kC, true, key::kEsc},
      {0x011B, kS, true, key::kEsc},
      {0x011B, kC | kS, false, key::kEsc},
      {0x011B, kC | kA, false, key::kEsc},
      {0x1C0D, 0, false, key::kEnter},
      {0x1C0D, kS, false, key::kShiftEnter},
      {0x1C0D, kC, false, 0},
      {0x1C0D, kS, true, key::kEnter},
      {0xE00D, 0, false, key::kEnter},
      {0xE00D, kS, false, key::kShiftEnter},
      {0xE00D, kC, false, 0},
      {0x0E08, 0, false, key::kBackspace},
      {0x0E08, kS, false, key::kShiftBackspace},
      {0x0E08, kC, false, 0},
      {0x3920, 0, false, ' '},
      {0x3920, kS, false, key::kShiftSpace},
      {0x3920, kC, false, key::kCtrlSpace},
      {0x3920, kC, true, ' '},
      {0x4A2D, 0, false, key::kPadMinus},
      {0x4A2D, kS, false, key::kShiftPadMinus},
      {0x4A2D, kC, false, 0},
      {0x4E2B, 0, false, key::kPadPlus},
      {0x4E2B, kS, false, key::kShiftPadPlus},
      {0x372A, kS, false, key::kPadStar},
      // Named keys with their own words; grey cursor keys as their keypad twins.
      {0x1C0A, kC, false, key::kCtrlEnter},
      {0x1C0A, kC, true, key::kCtrlEnter},
      {0xE00A, kC, false, key::kCtrlEnter},
      {0x0E7F, kC, false, key::kCtrlBackspace},
      {0x0F09, 0, false, key::kTab},
      {0x0F00, kS, false, key::kShiftTab},
      {0x4800, 0, false, key::kUp},
      {0x48E0, 0, false, key::kUp},
      {0x4700, 0, false, key::kHome},
      {0x4FE0, 0, false, key::kEnd},
      {0x4BE0, 0, false, key::kLeft},
      {0x4D00, 0, false, key::kRight},
      {0x50E0, 0, false, key::kDown},
      {0x49E0, 0, false, key::kPgUp},
      {0x5100, 0, false, key::kPgDn},
      {0x52E0, 0, false, key::kIns},
      {0x5300, 0, false, key::kDel},
      {0x7200, kC, false, key::kCtrlPrtSc},
      {0x77E0, kC, false, key::kCtrlHome},
      {0x7700, kC, false, key::kCtrlHome},
      {0x8400, kC, false, key::kCtrlPgUp},
      {0x73E0, kC, false, key::kCtrlLeft},
      {0x7400, kC, false, key::kCtrlRight},
      {0x75E0, kC, false, key::kCtrlEnd},
      {0x7600, kC, false, key::kCtrlPgDn},
      // Function keys at all four levels.
      {0x3B00, 0, false, key::kF1},
      {0x4400, 0, false, key::kF10},
      {0x8500, 0, false, key::kF11},
      {0x8600, 0, false, key::kF12},
      {0x5400, kS, false, key::kShiftF1},
      {0x8800, kS, false, 3596},
      {0x5E00, kC, false, 2561},
      {0x8A00, kC, false, 2572},
      {0x6800, kA, false, 3073},
      {0x8C00, kA, false, 3084},
      // Ctrl and Alt combinations.
      {0x1E01, kC, false, 577},
      {0x2C1A, kC, false, 602},
      {0x1011, kC, false, key::kCtrlQ},
      {0x0300, kC, false, 562},
      {0x071E, kC, false, 566},
      {0x0C1F, kC, false, 557},
      {0x1A1B, kC, false, 603},
      {0x2B1C, kC, false, 604},
      {0x1B1D, kC, false, 605},
      {0x1E00, kA, false, 1089},
      {0x2C00, kA, false, 1114},
      {0x7800, kA, false, 1073},
      {0x8000, kA, false, 1081},
      {0x8100, kA, false, 1072},
      {0x8200, kA, false, 1069},
      {0x8300, kA, false, 1085},
      // Scan code 129 with characters 20-31.
      {0x8114, 0, false, key::kCtrlC},
      {0x8115, 0, false, key::kCtrlP},
      {0x8116, 0, false, key::kCtrlS},
      {0x8117, 0, false, key::kCtrlPrtSc},
      {0x8118, 0, false, key::kF11},
      {0x8119, 0, false, key::kF12},
      {0x811A, 0, false, 3595},
      {0x811B, 0, false, 3596},
      {0x811C, 0, false, 2571},
      {0x811D, 0, false, 2572},
      {0x811E, 0, false, 3083},
      {0x811F, 0, false, 3084},
      // Keys that give 0.
      {0x0100, kA, false, 0},
      {0x0E00, kA, false, 0},
      {0x1C00, kA, false, 0},
      {0x2B00, kA, false, 0},
      {0x3500, kA, false, 0},
      {0x3700, kA, false, 0},
      {0x4E00, kA, false, 0},
      {0x4C00, 0, false, 0},
      {0x8DE0, kC, false, 0},
      {0x9100, kC, false, 0},
      {0x8F00, kC, false, 0},
      {0x92E0, kC, false, 0},
      {0x9300, kC, false, 0},
      {0x9400, kC, false, 0},
      {0x9500, kC, false, 0},
      {0x9600, kC, false, 0},
      {0x8E00, kC, false, 0},
      {0x9000, kC, false, 0},
      {0x9700, kA, false, 0},
      {0x9800, kA, false, 0},
      {0x9B00, kA, false, 0},
      {0xA100, kA, false, 0},
      {0xA300, kA, false, 0},
      {0xA400, kA, false, 0},
      {0xA500, kA, false, 0},
      {0xA600, kA, false, 0},
      // Scan code 0: an Alt-keypad character.
      {0x0082, 0, false, 0x82},
      {0x00E1, kA, false, 0xE1},
      // Words of other layouts: the character, or with Ctrl or Alt the first Ctrl- or
      // Alt-code entry with the same character byte.
      {0x1A81, 0, false, 0x81},
      {0x1A81, kC, false, 0x81},
      {0x2D01, 0, false, 0x01},
      {0x2D01, kC, false, 577},
      {0xF000, kA, false, 562},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c));
    EXPECT_EQ(translate_key({c.word, c.shift}, c.more_waiting), c.code);
  }
}

TEST(KeyTranslation, TableIsSortedWithEachWordOnce) {
  const auto table = key_translation_table();
  // Keeps the loop from passing on an empty or badly shortened table.
  ASSERT_GT(table.size(), 200u);
  for (std::size_t i = 1; i < table.size(); ++i) {
    SCOPED_TRACE(describe({table[i].word, 0, false, table[i].code}));
    // Strictly less, so that one comparison rules out both a wrong order and a word that occurs
    // twice.
    EXPECT_LT(table[i - 1].word, table[i].word);
  }
}

// Every keystroke the PC keyboard can give has its own entry, so none falls to the
// character-byte rule by a gap in the table.
TEST(KeyTranslation, EveryPcKeystrokeIsInTheTable) {
  const auto table = key_translation_table();
  // The cast below needs the PcKey values to run from 0 to kPcKeyCount - 1 without gaps. A key
  // added to the keyboard is then covered here without a change to the test.
  for (int k = 0; k < kPcKeyCount; ++k) {
    // No modifier, then Shift, Ctrl and Alt one at a time; combinations of them are not tried. The
    // zero is spelled as a uint8_t because the elements of a braced list must share one type.
    for (std::uint8_t state : {std::uint8_t{0}, kS, kC, kA}) {
      const auto stroke = pc_keystroke(static_cast<PcKey>(k), state);
      // Skips combinations that give no keystroke. Words with scan code 0 need no entry, since
      // their low byte is the character itself: 0082 gives 82.
      if (!stroke || stroke->scan() == 0) continue;
      SCOPED_TRACE(std::string(pc_key_name(static_cast<PcKey>(k))) + " state " +
                   std::to_string(state));
      // Needs a table in rising order of words. The comparison looks at the word alone, so the
      // code 0 in the entry searched for has no effect.
      const bool found = std::binary_search(
          table.begin(), table.end(), KeyTableEntry{stroke->word, 0},
          [](const KeyTableEntry& a, const KeyTableEntry& b) { return a.word < b.word; });
      EXPECT_TRUE(found);
    }
  }
}

TEST(PcKeyboard, GivesEnhancedBiosWords) {
  struct Row {
    PcKey key;
    std::uint8_t state;
    std::uint16_t word;
  };
  // Esc gives 011B in all three rows, which is why the translation must look at the shift state.
  // Ctrl with Alt gives the Alt word, 1E00 for A. The grey Up gives 48E0 and the keypad one 4800,
  // and keypad 8 with Shift gives 4800 as well.
  const Row rows[] = {
      {PcKey::kEnter, 0, 0x1C0D},        {PcKey::kEnter, kC, 0x1C0A}, {PcKey::kPadEnter, 0, 0xE00D},
      {PcKey::kEsc, 0, 0x011B},          {PcKey::kEsc, kC, 0x011B},   {PcKey::kEsc, kS, 0x011B},
      {PcKey::kTab, kS, 0x0F00},         {PcKey::kF1, 0, 0x3B00},     {PcKey::kF1, kS, 0x5400},
      {PcKey::kF1, kC, 0x5E00},          {PcKey::kF1, kA, 0x6800},    {PcKey::kF10, kA, 0x7100},
      {PcKey::kF11, 0, 0x8500},          {PcKey::kUp, 0, 0x48E0},     {PcKey::kPadUp, 0, 0x4800},
      {PcKey::kPad8, kS, 0x4800},        {PcKey::kA, kA, 0x1E00},     {PcKey::kA, kC, 0x1E01},
      {PcKey::kA, kC | kA, 0x1E00},      {PcKey::kA, kS, 0x1E41},     {PcKey::kSpace, kC, 0x3920},
      {PcKey::kPrintScreen, kC, 0x7200},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(pc_key_name(r.key)) + " state " + std::to_string(r.state));
    const auto stroke = pc_keystroke(r.key, r.state);
    // Ends the test before an empty result would be dereferenced.
    ASSERT_TRUE(stroke.has_value());
    EXPECT_EQ(stroke->word, r.word);
    // The state passed in comes back unchanged with the word; the translation has nothing else to
    // tell Shift-Enter from Enter, both 1C0D.
    EXPECT_EQ(stroke->shift, r.state);
  }
  // Combinations the BIOS discards.
  EXPECT_FALSE(pc_keystroke(PcKey::k1, kC));
  // Alt with keypad digits enters a character by its number, so a single digit is no keystroke.
  EXPECT_FALSE(pc_keystroke(PcKey::kPad7, kA));
  // Only the plain key is discarded; with Ctrl it gives 7200, as in the rows above.
  EXPECT_FALSE(pc_keystroke(PcKey::kPrintScreen, 0));
}

TEST(PcKeyboard, NamesAndCharactersFindTheirKeys) {
  // Names are found whatever their case.
  EXPECT_EQ(pc_key_named("pgup"), PcKey::kPgUp);
  EXPECT_EQ(pc_key_named("KpEnter"), PcKey::kPadEnter);
  // A key can also be named by the character it types.
  EXPECT_EQ(pc_key_named("]"), PcKey::kRightBracket);
  // The whole name must match; a known name followed by more letters is not accepted.
  EXPECT_FALSE(pc_key_named("Enterr"));
  const auto seven = pc_key_for_char('7');
  ASSERT_TRUE(seven);
  EXPECT_EQ(seven->key, PcKey::k7);  // the top row, not the keypad
  EXPECT_FALSE(seven->shifted);
  const auto star = pc_key_for_char('*');
  ASSERT_TRUE(star);
  // The same rule as for 7: the keypad has a star of its own, but the key found is the 8 of the
  // main block, with Shift needed.
  EXPECT_EQ(star->key, PcKey::k8);
  EXPECT_TRUE(star->shifted);
  // A tab is a control character, so there is no result although the keyboard has a Tab key; that
  // key is found by name.
  EXPECT_FALSE(pc_key_for_char('\t'));
}

}  // namespace
}  // namespace sk
