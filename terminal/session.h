// The program's hold on its terminal: raw mode, the alternate screen and the keyboard
// protocols while it runs, and the terminal given back exactly as it was on every way out
// (normal end, exception, exit(), a terminating or crashing signal). Ctrl-Z, fg and resizes
// are handled here too: signal handlers only note them, service() does the work.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/break_flag.h"
#include "core/console.h"
#include "terminal/program_blink.h"
#include "terminal/renderer.h"
#include "terminal/terminal_description.h"
#include "terminal/terminal_input.h"

namespace sk {

// The colour mode a terminal with these TERM and COLORTERM values should get; monochrome
// wins over both. A terminal left at Indexed16 here may still turn out to take 24-bit colour
// when the session asks it, or by its terminfo entry.
ColourMode colour_mode_for(std::string_view term, std::string_view colorterm, bool monochrome);
// The same from this process's environment.
ColourMode colour_mode_from_environment(bool monochrome);

class TerminalSession;

// A session, or why there is none.
struct SessionStart {
  std::unique_ptr<TerminalSession> session;
  std::string error;  // set when session is null
};

class TerminalSession final : public TerminalInput {
 public:
  // Takes over the terminal on standard input and output. Fails (with a message for the
  // user) when either is not a terminal, when its modes cannot be read or set, or when a
  // session is already running. SIGINT raises `break_flag` from then on. In one round trip
  // the terminal is asked for its keyboard protocol, its name (for `blink` Auto) and, where
  // `mode` is Indexed16, whether it takes 24-bit colour (and failing that, its terminfo entry
  // whether it has 256 colours); `mode_fixed` keeps `mode` as it is. The answers are read when
  // first needed (the first draw, the first look at the keys), so that the program prepares its
  // first screen while they are on the way. Glyphs are written as the locale's character set
  // allows.
  static SessionStart start(BreakFlag& break_flag, ColourMode mode,
                            BlinkMode blink = BlinkMode::Auto, bool mode_fixed = false);

  ~TerminalSession() override;
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // TerminalInput.
  int input_fd() const override;
  std::vector<std::uint8_t> take_early_input() override;
  void service() override;
  std::optional<std::chrono::milliseconds> service_due() const override;
  // While the "too small" notice is up.
  bool keys_ignored() const override { return too_small_; }
  bool quit_asked() const override;
  const sigset_t* noted_signals() const override;
  bool service_pending() const override;

  // Draws what changed on the console since the last draw, in one write. Nothing is drawn
  // while the terminal is too small; the console is remembered (it must outlive the session
  // or the next draw) so that a resize or a resume can repaint it.
  void draw(const Console& console);
  // Sounds the terminal's bell.
  void bell();

  bool too_small() const { return too_small_; }

 private:
  TerminalSession(int in, int out, ColourMode mode)
      : in_(in), out_(out), renderer_(mode), blink_(BlinkMode::Terminal, {}) {}

  void enter_modes(bool push_keyboard_flags);
  void suspend();
  // Finds the window's size; asks a window smaller than the console to grow (and, when
  // `wait_for_grant`, waits a moment for that), and shows the notice if it stays too small.
  void check_size(bool wait_for_grant);
  void repaint();
  void write_out(std::string_view bytes);
  // Reads the terminal's answers to the start-up queries, if they are not read yet, and sets
  // what they decide: the keyboard protocol, the renderer's capabilities and colours, blinking.
  void take_answers();

  int in_;
  int out_;
  TerminalRenderer renderer_;
  ProgramBlink blink_;
  bool kitty_ = false;
  // What the answers are taken with, until they are.
  struct Unanswered {
    TerminalDescription description;
    bool ask_colour;
    BlinkMode blink;
    std::string term;
    std::string leave_line_set;
    bool linux_console;
  };
  std::optional<Unanswered> unanswered_;
  std::string pending_;  // bytes that go out with the next write
  bool too_small_ = false;
  struct Size {
    int cols = 0, rows = 0;
    friend bool operator==(const Size&, const Size&) = default;
  };
  Size asked_from_;  // the size the window had when the session last asked it to grow
  Size asked_;       // and the size asked for
  const Console* console_ = nullptr;
  std::vector<std::uint8_t> early_;
};

}  // namespace sk
