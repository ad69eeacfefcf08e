// Writes a shell completion of skdemo from its template, filling in the names it offers from
// the program's own tables, so that the completions cannot drift from what the program takes:
//   skdemo-make-completions TEMPLATE OUTPUT
// @KEYS_N@ becomes the key names that give a keystroke when written after the modifiers N
// (1 Shift-, 2 Ctrl-, 4 Alt-, added), and @PROCEDURES@ the procedure names.
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "core/pc_keyboard.h"
#include "frame/procedure_table.h"

namespace {

std::uint8_t shift_state(int mods) {
  std::uint8_t state = 0;
  if (mods & 1) state |= sk::shift::kLeftShift;
  if (mods & 2) state |= sk::shift::kCtrl;
  if (mods & 4) state |= sk::shift::kAlt;
  return state;
}

// A lone character is typed as itself and needs no name; after a modifier, a letter or a digit
// names its key. Punctuation is left out: the shells would have to quote it.
std::string key_names(int mods) {
  std::string words;
  for (int i = 0; i < sk::kPcKeyCount; ++i) {
    const auto key = static_cast<sk::PcKey>(i);
    const std::string_view name = sk::pc_key_name(key);
    const bool named =
        name.size() > 1 || (mods != 0 && std::isalnum(static_cast<unsigned char>(name[0])));
    if (!named || !sk::pc_keystroke(key, shift_state(mods))) continue;
    if (!words.empty()) words += ' ';
    words += name;
  }
  return words;
}

std::string procedure_names() {
  std::string words;
  for (int n = 1; n <= sk::kProcedureCount; ++n) {
    if (!words.empty()) words += ' ';
    words += sk::procedure_name(static_cast<sk::Proc>(n));
  }
  return words;
}

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: skdemo-make-completions TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "skdemo-make-completions: cannot read " << argv[1] << '\n';
    return 1;
  }
  std::stringstream text_stream;
  text_stream << in.rdbuf();
  std::string text = text_stream.str();
  for (int mods = 0; mods < 8; ++mods)
    replace_all(text, "@KEYS_" + std::to_string(mods) + "@", key_names(mods));
  replace_all(text, "@PROCEDURES@", procedure_names());
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::cerr << "skdemo-make-completions: cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
