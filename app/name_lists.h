// The names the program takes, as --list-keys and --list-procedures print them for people and
// for the shell completions: every key name of a key script (with each set of modifiers that
// makes it a keystroke) and every procedure name of --dump-definition, one a line.
#pragma once

#include <string>

namespace sk {

// Modifiers written in the order Shift-Ctrl-Alt-; a lone character with no modifier is typed as
// itself and is no name. Ctrl-Break, the break notification, is among them.
std::string key_name_list();
std::string procedure_name_list();

}  // namespace sk
