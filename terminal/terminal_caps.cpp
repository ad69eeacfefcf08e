#include "terminal/terminal_caps.h"

namespace sk {
namespace {

constexpr int kTmuxType = 84;    // 'T'
constexpr int kScreenType = 83;  // 'S'

}  // namespace

Multiplexer multiplexer_for(const char* tmux, const char* sty, std::string_view version,
                            int terminal_type) {
  if ((tmux && *tmux) || version.starts_with("tmux ") || terminal_type == kTmuxType)
    return Multiplexer::Tmux;
  if ((sty && *sty) || terminal_type == kScreenType) return Multiplexer::Screen;
  return Multiplexer::None;
}

TerminalCaps terminal_caps_for(std::string_view term, const TerminalDescription& entry,
                               Multiplexer multiplexer) {
  TerminalCaps caps;
  if (term == "linux") {
    // The console erases with the pen's colours and knows ECH, but not REP.
    caps.ech = caps.bce = true;
  } else {
    caps.rep = caps.rep_non_ascii = entry.rep;
    caps.ech = entry.ech;
    caps.bce = entry.bce;
  }
  // A multiplexer interprets the sequences itself, whatever terminal TERM names.
  if (multiplexer == Multiplexer::Tmux) caps.rep_non_ascii = false;
  if (multiplexer == Multiplexer::Screen) caps.rep = caps.rep_non_ascii = false;
  return caps;
}

TerminalCaps terminal_caps_for(std::string_view term, Multiplexer multiplexer) {
  return terminal_caps_for(term, describe_terminal(term), multiplexer);
}

}  // namespace sk
