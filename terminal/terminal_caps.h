// What a terminal can do beyond the sequences every terminal of today understands (cursor
// moves, SGR, erase in line and in display): the renderer uses a feature only where the
// terminal is known to have it. Known means its terminfo entry says so; the Linux console
// has its own fixed set, whatever entry TERM finds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The capabilities of the terminal named by TERM, looked up in these terminfo directories
// (see terminfo_directories); none for a terminal without an entry.
TerminalCaps terminal_caps_for(std::string_view term, const std::vector<std::string>& directories,
                               Multiplexer multiplexer = Multiplexer::None);
// The same for this process's TERM, terminfo settings and multiplexer ($TMUX, $STY).
TerminalCaps terminal_caps_from_environment();

}  // namespace sk
