// What the terminal's entry in the system's terminfo database says about the few things the
// session does not ask the terminal itself: how to switch its line-drawing set in and out and
// which characters that set has, whether it takes 24-bit colour and how many colours it has.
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
};

// The terminfo entry named `term`; an unknown or empty name describes a terminal with neither.
TerminalDescription describe_terminal(std::string_view term);

}  // namespace sk
