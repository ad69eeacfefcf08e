// What a terminal can do beyond the sequences every terminal of today understands (cursor
// moves, SGR, erase in line and in display): the renderer uses a feature only where the
// terminal is known to have it. Known means its terminfo entry says so and nothing between
// the program and that terminal takes it away; the Linux console has its own fixed set,
// whatever entry TERM finds.
#pragma once

#include <cstdint>
#include <string_view>

#include "terminal/terminal_description.h"

namespace sk {

struct TerminalCaps {
  bool rep = false;            // CSI n b repeats the last graphic character n times
  bool rep_non_ascii = false;  // and repeats any glyph, not only an ASCII one
  bool ech = false;            // CSI n X erases n characters from the cursor
  bool bce = false;  // erasing fills with the pen's background rather than the default one
  friend bool operator==(const TerminalCaps&, const TerminalCaps&) = default;
};

// Where the program's output goes through before it reaches the terminal that TERM names.
enum class Multiplexer : std::uint8_t {
  None,
  Tmux,    // repeats only ASCII glyphs with REP, whatever TERM says
  Screen,  // does not know REP
};

// The multiplexer the program runs in: told by the variables it sets ($TMUX, $STY, either
// null when unset), or, where those were lost (after sudo, or ssh from inside one), by its
// answers to the start-up queries: tmux answers the version query itself ("tmux 3.3a"), and
// each answers the secondary attributes query with a terminal type of its own (tmux 84,
// screen 83; -1: no answer).
Multiplexer multiplexer_for(const char* tmux, const char* sty, std::string_view version,
                            int terminal_type);

// The capabilities of the terminal named by TERM whose entry says `entry`, behind
// `multiplexer`.
TerminalCaps terminal_caps_for(std::string_view term, const TerminalDescription& entry,
                               Multiplexer multiplexer = Multiplexer::None);
// The same, with the entry looked up as the terminfo library finds it.
TerminalCaps terminal_caps_for(std::string_view term, Multiplexer multiplexer = Multiplexer::None);

}  // namespace sk
