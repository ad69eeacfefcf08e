#include "terminal/terminal_description.h"

#include "terminal/terminfo.h"

// The terminfo library reads and decodes the compiled entries; its header defines macros with
// short common names, so it stays in this file alone.
#include <setjmp.h>
#include <signal.h>
// Without the library's function-like macros, which take names such as erase() and clear().
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

#include <algorithm>

namespace sk {
namespace {

// What the library says of the entry, as it says it: pointers into its own copy of the entry,
// valid until the entry is let go.
struct LibraryAnswers {
  const char* smacs;
  const char* rmacs;
  const char* acsc;
  const char* enacs;
  const char* rep;
  const char* ech;
  int rgb_flag, rgb_bits, tc, bce, colours;
};

// The library uses some of its own allocations unchecked (setupterm's copy of the name, the
// tables tigetstr searches): when one fails, it reads through a null pointer. Its reading is
// fenced so that such a fault ends the reading, and the terminal is taken as undescribed,
// rather than ending the program. Between the jump point and the jump only C calls run, so
// nothing is skipped that would need undoing.
sigjmp_buf g_fault;

void on_library_fault(int) { siglongjmp(g_fault, 1); }

// Whether the library read the entry; on a fault inside it, false.
bool ask_library(const char* name, bool colours, LibraryAnswers& a) {
  struct sigaction fence {
  }, old_segv{}, old_bus{};
  fence.sa_handler = on_library_fault;
  sigemptyset(&fence.sa_mask);
  ::sigaction(SIGSEGV, &fence, &old_segv);
  ::sigaction(SIGBUS, &fence, &old_bus);
  bool read = false;
  if (sigsetjmp(g_fault, 1) == 0) {
    int error = 0;
    use_extended_names(colours ? TRUE : FALSE);
    // Nothing is written to the terminal; the descriptor is only remembered by the library.
    if (setupterm(name, -1, &error) == 0) {
      // The standard capabilities as the library's own variables hold them; asked by name,
      // the first would have the library build its table of all the names.
      a = {enter_alt_charset_mode,
           exit_alt_charset_mode,
           acs_chars,
           ena_acs,
           repeat_char,
           erase_chars,
           -1,
           -1,
           -1,
           back_color_erase,
           -1};
      // 24-bit colour is in the entry's extended part, which has only names.
      if (colours) {
        a.rgb_flag = tigetflag("RGB");
        a.rgb_bits = tigetnum("RGB");
        a.tc = tigetflag("Tc");
        a.colours = max_colors;
      }
      read = true;
    }
  }
  ::sigaction(SIGSEGV, &old_segv, nullptr);
  ::sigaction(SIGBUS, &old_bus, nullptr);
  return read;
}

std::optional<std::string> string_capability(const char* value) {
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return std::nullopt;
  return std::string(value);
}

// The renderer writes the standard forms itself, so a capability counts only when the entry
// spells it that way: CSI, the count, and the final byte.
bool standard_csi(const std::optional<std::string>& cap, char final) {
  return cap && cap->find("\x1b[") != std::string::npos && cap->back() == final;
}

}  // namespace

TerminalDescription describe_terminal(std::string_view term, bool colours) {
  TerminalDescription d;
  // The library gets only an entry that is known to be safe for it to read.
  const std::optional<std::string> path =
      find_terminfo_entry(term, terminfo_directories_from_environment());
  if (!path || !sane_terminfo_file(*path)) return d;
  const std::string name(term);
  LibraryAnswers a{};
  if (!ask_library(name.c_str(), colours, a)) return d;
  const auto enter = string_capability(a.smacs), leave = string_capability(a.rmacs),
             pairs = string_capability(a.acsc);
  if (enter && leave && pairs && !enter->empty())
    d.line_drawing =
        LineDrawingSet{string_capability(a.enacs).value_or(""), *enter, *leave, *pairs};
  // RGB is the standard name (a flag, or a number of bits); Tc the older one tmux introduced.
  d.direct_colour = a.rgb_flag > 0 || a.rgb_bits > 0 || a.tc > 0;
  d.rep = standard_csi(string_capability(a.rep), 'b');
  d.ech = standard_csi(string_capability(a.ech), 'X');
  d.bce = a.bce > 0;
  d.colours = std::max(a.colours, 0);
  del_curterm(cur_term);
  return d;
}

}  // namespace sk
