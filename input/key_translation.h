// Key translation: a BIOS keystroke (key word and shift state) becomes the key code that the
// key reader delivers. Most words are looked up in one table sorted by BIOS word; seven words
// that the BIOS reports alike with or without Shift or Ctrl look at the shift state instead.
#pragma once

#include <cstdint>
#include <span>

#include "core/keyboard.h"

namespace sk {

struct KeyTableEntry {
  std::uint16_t word;  // BIOS key word
  std::uint16_t code;  // key code; 0: the key is ignored
};

// The key code for a keystroke; 0 means the key is to be ignored. The shift state counts only
// when no further keystroke is waiting behind this one (more_waiting false), because by the
// time a typed-ahead key is read the keys held for it have long been let go.
std::uint16_t translate_key(KeyStroke stroke, bool more_waiting);

// The (BIOS word, key code) table, sorted by word, each word once.
std::span<const KeyTableEntry> key_translation_table();

}  // namespace sk
