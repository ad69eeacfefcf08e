/*
 * Builds both lists by walking the program's own tables, so a name appears because the lookup
 * behind it knows it.
 */
#include "app/name_lists.h"

#include <cstdint>

#include "core/keyboard.h"
#include "core/pc_keyboard.h"
#include "frame/procedure_table.h"

namespace sk {

std::string key_name_list() {
  std::string out;
  // Counts through the eight sets of modifiers as bits: 5 is 1 + 4, giving "Shift-Alt-".
  for (int mods = 0; mods < 8; ++mods) {
    std::uint8_t state = 0;
    std::string prefix;
    const struct {
      int bit;
      std::uint8_t state;
      const char* name;
    } modifiers[] = {
        {1, shift::kLeftShift, "Shift-"}, {2, shift::kCtrl, "Ctrl-"}, {4, shift::kAlt, "Alt-"}};
    for (const auto& m : modifiers) {
      if (!(mods & m.bit)) continue;
      state |= m.state;
      prefix += m.name;
    }
    for (int i = 0; i < kPcKeyCount; ++i) {
      const auto key = static_cast<PcKey>(i);
      const std::string_view name = pc_key_name(key);
      // One-character names are dropped only in the unmodified pass; with a modifier they stay if
      // they make a keystroke.
      if ((mods == 0 && name.size() == 1) || !pc_keystroke(key, state)) continue;
      out += prefix;
      out += name;
      out += '\n';
    }
    // True for Ctrl alone, so the line appears once.
    if (prefix == "Ctrl-") out += "Ctrl-Break\n";
  }
  return out;
}

std::string procedure_name_list() {
  std::string out;
  for (int n = 1; n <= kProcedureCount; ++n) {
    out += procedure_name(static_cast<Proc>(n));
    out += '\n';
  }
  return out;
}

}  // namespace sk
