#include "terminal/terminal_caps.h"

#include <cstdlib>

#include "terminal/terminfo.h"

namespace sk {
namespace {

// The renderer writes the standard forms itself, so a capability counts only when the entry
// spells it that way: CSI, the count, and the final byte.
bool standard_csi(std::optional<std::string_view> cap, char final) {
  return cap && cap->find("\x1b[") != std::string_view::npos && !cap->empty() &&
         cap->back() == final;
}

}  // namespace

TerminalCaps terminal_caps_for(std::string_view term, const std::vector<std::string>& directories,
                               Multiplexer multiplexer) {
  TerminalCaps caps;
  if (term == "linux") {
    // The console erases with the pen's colours and knows ECH, but not REP.
    caps.ech = caps.bce = true;
  } else if (const std::optional<Terminfo> entry = load_terminfo(term, directories)) {
    caps.rep = standard_csi(entry->string(Terminfo::kRepeatChar), 'b');
    caps.rep_non_ascii = caps.rep;
    caps.ech = standard_csi(entry->string(Terminfo::kEraseChars), 'X');
    caps.bce = entry->flag(Terminfo::kBackColorErase);
  }
  // A multiplexer interprets the sequences itself, whatever terminal TERM names.
  if (multiplexer == Multiplexer::Tmux) caps.rep_non_ascii = false;
  if (multiplexer == Multiplexer::Screen) caps.rep = caps.rep_non_ascii = false;
  return caps;
}

TerminalCaps terminal_caps_from_environment() {
  const char* term = std::getenv("TERM");
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  const Multiplexer multiplexer = set("TMUX")  ? Multiplexer::Tmux
                                  : set("STY") ? Multiplexer::Screen
                                               : Multiplexer::None;
  return terminal_caps_for(term ? term : "",
                           terminfo_directories(std::getenv("TERMINFO"), std::getenv("HOME"),
                                                std::getenv("TERMINFO_DIRS")),
                           multiplexer);
}

}  // namespace sk
