#include "terminal/terminal_description.h"

#include "terminal/terminfo.h"

// The terminfo library reads and decodes the compiled entries; its header defines macros with
// short common names, so it stays in this file alone.
#include <term.h>

#include <algorithm>

namespace sk {
namespace {

std::optional<std::string> string_capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return std::nullopt;
  return std::string(value);
}

// The renderer writes the standard forms itself, so a capability counts only when the entry
// spells it that way: CSI, the count, and the final byte.
bool standard_csi(const std::optional<std::string>& cap, char final) {
  return cap && cap->find("\x1b[") != std::string::npos && cap->back() == final;
}

}  // namespace

TerminalDescription describe_terminal(std::string_view term) {
  TerminalDescription d;
  // The library gets only an entry that is known to be safe for it to read.
  const std::optional<std::string> path =
      find_terminfo_entry(term, terminfo_directories_from_environment());
  if (!path || !sane_terminfo_file(*path)) return d;
  const std::string name(term);
  int error = 0;
  // Nothing is written to the terminal; the descriptor is only remembered by the library.
  if (setupterm(name.c_str(), -1, &error) != 0) return d;
  const auto enter = string_capability("smacs"), leave = string_capability("rmacs"),
             pairs = string_capability("acsc");
  if (enter && leave && pairs && !enter->empty())
    d.line_drawing =
        LineDrawingSet{string_capability("enacs").value_or(""), *enter, *leave, *pairs};
  // RGB is the standard name (a flag, or a number of bits); Tc the older one tmux introduced.
  d.direct_colour = tigetflag("RGB") > 0 || tigetnum("RGB") > 0 || tigetflag("Tc") > 0;
  d.rep = standard_csi(string_capability("rep"), 'b');
  d.ech = standard_csi(string_capability("ech"), 'X');
  d.bce = tigetflag("bce") > 0;
  d.colours = std::max(tigetnum("colors"), 0);
  del_curterm(cur_term);
  return d;
}

}  // namespace sk
