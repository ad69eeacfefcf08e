/*
 * Turns a keystroke, a word of scan code and character with its shift state, into one of the
 * program's key codes. build_table() asks pc_keystroke() which word a key gives at a level and
 * pairs it with a code; table() does this on first use and keeps the result sorted by word.
 * translate_key() first settles the words that only the shift state tells apart, then searches the
 * table and last falls back on the character. A code of 0 means the key is to be ignored.
 */
#include "input/key_translation.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

#include "core/pc_keyboard.h"
#include "input/key_codes.h"

namespace sk {
namespace {

using enum PcKey;

enum class Level : std::uint8_t { kPlain, kShifted, kCtrl, kAlt };

constexpr std::uint8_t state_of(Level level) {
  switch (level) {
    case Level::kPlain: return 0;
    case Level::kShifted: return shift::kLeftShift;
    case Level::kCtrl: return shift::kCtrl;
    case Level::kAlt: return shift::kAlt;
  }
  return 0;
}

class TableBuilder {
 public:
  void add(PcKey key, Level level, std::uint16_t code) {
    if (const std::optional<KeyStroke> k = pc_keystroke(key, state_of(level))) {
      add_word(k->word, code);
    }
  }
  void add_word(std::uint16_t word, std::uint16_t code) { entries_.push_back({word, code}); }

  // Several keys and levels share a word (Shift with a grey cursor key, Shift with a keypad
  // digit and the keypad cursor key); the rules give such a word one code, kept once.
  std::vector<KeyTableEntry> sorted() && {
    // Stable, so entries with the same word keep the order they were added in; unique() then drops
    // only neighbours equal in both word and code. If a word got two codes, both would stay and
    // the search would find the one that sorts first, the one added first.
    std::stable_sort(
        entries_.begin(), entries_.end(),
        [](const KeyTableEntry& a, const KeyTableEntry& b) { return a.word < b.word; });
    const auto same = [](const KeyTableEntry& a, const KeyTableEntry& b) {
      return a.word == b.word && a.code == b.code;
    };
    entries_.erase(std::unique(entries_.begin(), entries_.end(), same), entries_.end());
    return std::move(entries_);
  }

 private:
  std::vector<KeyTableEntry> entries_;
};

// Goes through unsigned char so that a character above 127 does not become negative on the way.
// The name of a letter key must begin with the upper-case letter: 512 + 67 gives kCtrlC, 579.
std::uint16_t char_code(PcKey key) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(pc_key_name(key)[0]));
}

std::vector<KeyTableEntry> build_table() {
  TableBuilder t;

  // Printable characters, with or without Shift, and the keypad digits with NumLock on.
  for (int i = 0; i <= static_cast<int>(kSpace); ++i) {
    // Takes in each PcKey value from 0 to kSpace, so the numbering of the enum decides which keys
    // get their character as code here.
    const auto key = static_cast<PcKey>(i);
    for (Level level : {Level::kPlain, Level::kShifted}) {
      if (const std::optional<KeyStroke> k = pc_keystroke(key, state_of(level))) {
        t.add_word(k->word, k->character());
      }
    }
  }
  for (PcKey key : {kPad0, kPad1, kPad2, kPad3, kPad4, kPad5, kPad6, kPad7, kPad8, kPad9, kPadPoint,
                    kPadSlash}) {
    // The optional is read without a test, so a key put in this list must give a plain keystroke.
    t.add(key, Level::kPlain, pc_keystroke(key)->character());
  }

  // Named keys.
  t.add(kEsc, Level::kPlain, key::kEsc);
  t.add(kEnter, Level::kPlain, key::kEnter);
  t.add(kPadEnter, Level::kPlain, key::kEnter);
  t.add(kBackspace, Level::kPlain, key::kBackspace);
  t.add(kTab, Level::kPlain, key::kTab);
  t.add(kTab, Level::kShifted, key::kShiftTab);
  t.add(kPadStar, Level::kPlain, key::kPadStar);
  t.add(kPadMinus, Level::kPlain, key::kPadMinus);
  t.add(kPadPlus, Level::kPlain, key::kPadPlus);
  t.add(kEnter, Level::kCtrl, key::kCtrlEnter);
  t.add(kPadEnter, Level::kCtrl, key::kCtrlEnter);
  t.add(kBackspace, Level::kCtrl, key::kCtrlBackspace);
  t.add(kPrintScreen, Level::kCtrl, key::kCtrlPrtSc);

  // Cursor keys: the grey keys of the enhanced keyboard give the codes of their keypad twins.
  // A Ctrl code of 0: the combination is ignored.
  struct Cursor {
    PcKey grey, pad;
    std::uint16_t plain, ctrl;
  };
  for (const Cursor& c :
       std::initializer_list<Cursor>{{kHome, kPadHome, key::kHome, key::kCtrlHome},
                                     {kUp, kPadUp, key::kUp, 0},
                                     {kPgUp, kPadPgUp, key::kPgUp, key::kCtrlPgUp},
                                     {kLeft, kPadLeft, key::kLeft, key::kCtrlLeft},
                                     {kRight, kPadRight, key::kRight, key::kCtrlRight},
                                     {kEnd, kPadEnd, key::kEnd, key::kCtrlEnd},
                                     {kDown, kPadDown, key::kDown, 0},
                                     {kPgDn, kPadPgDn, key::kPgDn, key::kCtrlPgDn},
                                     {kIns, kPadIns, key::kIns, 0},
                                     {kDel, kPadDel, key::kDel, 0}}) {
    for (PcKey key : {c.grey, c.pad}) {
      t.add(key, Level::kPlain, c.plain);
      // A 0 is entered like any other code, since a word not in the table would go on to the
      // character fallback in translate_key().
      t.add(key, Level::kCtrl, c.ctrl);
    }
  }

  // Function keys.
  for (int n = 1; n <= 12; ++n) {
    // The variable key does not hide the namespace key, because a name before :: is looked up only
    // among namespaces, types and templates. F3 is two keys past kF1, and Shift-F3 gets 3584 + 3 =
    // 3587.
    const PcKey key = pc_key_after(kF1, n - 1);
    const auto plus = [n](std::uint16_t base) { return static_cast<std::uint16_t>(base + n); };
    t.add(key, Level::kPlain, plus(key::kFunction));
    t.add(key, Level::kShifted, plus(key::kShiftFunction));
    t.add(key, Level::kCtrl, plus(key::kCtrlFunction));
    t.add(key, Level::kAlt, plus(key::kAltFunction));
  }

  // Ctrl and Alt with a letter (upper case), digit or the few other keys that have them.
  for (int i = 0; i < 26; ++i) {
    const PcKey key = pc_key_after(kA, i);
    t.add(key, Level::kCtrl, static_cast<std::uint16_t>(key::kCtrl + char_code(key)));
    t.add(key, Level::kAlt, static_cast<std::uint16_t>(key::kAlt + char_code(key)));
  }
  for (PcKey key : {k2, k6, kMinus, kLeftBracket, kBackslash, kRightBracket}) {
    t.add(key, Level::kCtrl, static_cast<std::uint16_t>(key::kCtrl + char_code(key)));
  }
  for (PcKey key : {k1, k2, k3, k4, k5, k6, k7, k8, k9, k0, kMinus, kEquals}) {
    t.add(key, Level::kAlt, static_cast<std::uint16_t>(key::kAlt + char_code(key)));
  }

  // Words with scan code 129 and characters 20-31; with character 0 it is Alt-0, above.
  constexpr std::array<std::uint16_t, 12> k129 = {
      key::kCtrlC,
      key::kCtrlP,
      key::kCtrlS,
      key::kCtrlPrtSc,
      key::kF11,
      key::kF12,
      key::kShiftFunction + 11,
      key::kShiftFunction + 12,
      key::kCtrlFunction + 11,
      key::kCtrlFunction + 12,
      key::kAltFunction + 11,
      key::kAltFunction + 12,
  };
  for (std::size_t i = 0; i < k129.size(); ++i) {
    // The scan code is the high byte: i = 0 gives 0x8114 for kCtrlC and i = 11 gives 0x811F for
    // Alt-F12, so the order of k129 matters.
    t.add_word(static_cast<std::uint16_t>(129 << 8 | (20 + i)), k129[i]);
  }

  // Keys that give 0 and are ignored.
  for (PcKey key :
       {kEsc,     kBackspace, kEnter, kLeftBracket, kRightBracket, kSemicolon, kQuote,
        kGrave,   kBackslash, kComma, kPeriod,      kSlash,        kPadStar,   kPadMinus,
        kPadPlus, kHome,      kEnd,   kUp,          kDown,         kLeft,      kRight,
        kPgUp,    kPgDn,      kIns,   kDel,         kTab,          kPadSlash,  kPadEnter}) {
    t.add(key, Level::kAlt, 0);
  }
  t.add(kPadBegin, Level::kPlain, 0);
  for (PcKey key : {kPadBegin, kTab, kPadSlash, kPadStar, kPadMinus, kPadPlus}) {
    t.add(key, Level::kCtrl, 0);
  }

  return std::move(t).sorted();
}

const std::vector<KeyTableEntry>& table() {
  // Built on the first call and not changed after, so the span from key_translation_table() stays
  // valid until the program ends.
  static const std::vector<KeyTableEntry> t = build_table();
  return t;
}

// The seven words that look the same with or without Shift or Ctrl, and their codes with
// Shift alone and with Ctrl alone (0: ignored).
struct Ambiguous {
  std::uint16_t word, with_shift, with_ctrl;
};
constexpr std::array<Ambiguous, 7> kAmbiguous = {{
    {0x011B, key::kShiftEsc, key::kCtrlEsc},
    {0x0E08, key::kShiftBackspace, 0},
    {0x1C0D, key::kShiftEnter, 0},
    {0x3920, key::kShiftSpace, key::kCtrlSpace},
    {0x4A2D, key::kShiftPadMinus, 0},
    {0x4E2B, key::kShiftPadPlus, 0},
    {0xE00D, key::kShiftEnter, 0},
}};

}  // namespace

std::span<const KeyTableEntry> key_translation_table() { return table(); }

std::uint16_t translate_key(KeyStroke stroke, bool more_waiting) {
  const bool shift_held = (stroke.shift & (shift::kLeftShift | shift::kRightShift)) != 0;
  const bool ctrl_held = (stroke.shift & shift::kCtrl) != 0;
  const bool alt_held = (stroke.shift & shift::kAlt) != 0;

  // Must come before the table search, which would give these words their plain code. While more
  // keys wait, that plain code stands: 0x011B with Shift held gives kShiftEsc, 273, only when
  // nothing else is waiting.
  if (!more_waiting) {
    for (const Ambiguous& a : kAmbiguous) {
      if (a.word != stroke.word) continue;
      if (shift_held && !ctrl_held && !alt_held) return a.with_shift;
      if (ctrl_held && !shift_held && !alt_held) return a.with_ctrl;
      // With no modifier, or with several at once, the word goes on to the table.
      break;
    }
  }

  if (stroke.scan() == 0) return stroke.character();

  const std::vector<KeyTableEntry>& t = table();
  const auto it =
      std::lower_bound(t.begin(), t.end(), stroke.word,
                       [](const KeyTableEntry& e, std::uint16_t word) { return e.word < word; });
  if (it != t.end() && it->word == stroke.word) return it->code;

  if (ctrl_held || alt_held) {
    for (const KeyTableEntry& e : t) {
      // Takes the first entry in word order with the same character and bit 512 in its code. That
      // bit is set in kCtrl, kCtrlFunction and kShiftFunction codes, such as 577, 2561 and 3585,
      // but not in kAlt codes such as 1089.
      if ((e.code & key::kCtrl) != 0 && (e.word & 0xFF) == stroke.character()) return e.code;
    }
  }
  // The scan code is dropped here, and a character of 0 makes the key ignored.
  return stroke.character();
}

}  // namespace sk
