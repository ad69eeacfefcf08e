// What the terminal's entry in the system's terminfo database says, read through the terminfo
// library alone: how to switch its line-drawing set in and out and which characters that set
// has, whether it takes 24-bit colour and how many colours it has, and which of the renderer's
// optional sequences (REP, ECH) and erasing behaviour (bce) it has. An entry the library could
// not read safely (see terminal/terminfo.h) describes nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sk {

// A terminal's line-drawing (VT100 special graphics) set.
struct LineDrawingSet {
  std::string enable;  // sent once to make the set available; often empty
  std::string enter;   // switches it in
  std::string leave;   // switches back to the normal set
  // Pairs of a VT100 graphics character and the character this terminal takes for it, as
  // terminfo lists them ("qqxxll..."): the characters the terminal has.
  std::string pairs;
};

struct TerminalDescription {
  std::optional<LineDrawingSet> line_drawing;  // none: no entry, or the entry has no such set
  bool direct_colour = false;                  // the entry says it takes 24-bit colour
  int colours = 0;                             // its palette's size; 0 when it does not say
  // The entry has REP and ECH in the standard forms the renderer writes itself (CSI n b,
  // CSI n X); bce: erasing fills with the pen's background. (The terminfo library's header
  // takes the long names of these as macros.)
  bool rep = false;
  bool ech = false;
  bool bce = false;
};

// The terminfo entry named `term`, found as the library finds it ($TERMINFO, ~/.terminfo,
// $TERMINFO_DIRS, the system's directories); an unknown, empty or unsafe one describes a
// terminal with none of it.
// The colour capabilities (`direct_colour`, `colours`) are read only when `colours` is asked
// for: 24-bit colour is an extended capability, and without it the library reads none of the
// entry's extended part.
TerminalDescription describe_terminal(std::string_view term, bool colours = true);

}  // namespace sk
