#include "terminal/terminal_description.h"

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

}  // namespace

TerminalDescription describe_terminal(std::string_view term) {
  TerminalDescription d;
  if (term.empty()) return d;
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
  d.colours = std::max(tigetnum("colors"), 0);
  del_curterm(cur_term);
  return d;
}

}  // namespace sk
