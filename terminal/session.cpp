#include "terminal/session.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "posix/ending_signals.h"
#include "posix/write_all.h"
#include "terminal/locale_charset.h"
#include "terminal/replies.h"
#include "terminal/terminal_description.h"
#include "terminal/too_small_notice.h"

namespace sk {

namespace {

// Everything the signal handlers touch. Handlers may run at any moment, so they only set the
// flags, or, for a signal that ends the program, write the prepared restore bytes and reset
// the terminal modes, both async-signal-safe.
struct SignalShared {
  volatile std::sig_atomic_t active = 0;  // the terminal is in the session's modes
  volatile std::sig_atomic_t suspend_asked = 0;
  volatile std::sig_atomic_t continued = 0;
  volatile std::sig_atomic_t resized = 0;
  // While the "too small" notice is up, Ctrl-C asks to quit instead of raising the break flag.
  volatile std::sig_atomic_t too_small = 0;
  volatile std::sig_atomic_t quit_asked = 0;
  int in_fd = -1;
  int out_fd = -1;
  termios saved{};
  char restore[160] = {};
  std::size_t restore_len = 0;
  // The request that gives the window back the size it had before the session asked for a
  // bigger one; empty when there is none to give back.
  char size_back[32] = {};
  std::size_t size_back_len = 0;
  BreakFlag* break_flag = nullptr;
};

SignalShared g_shared;
bool g_session_running = false;
bool g_exit_hook_installed = false;

// The signals that end the program give the terminal back first (posix/ending_signals); these
// are only noted while the session runs.
constexpr int kNotedSignals[] = {SIGINT, SIGTSTP, SIGCONT, SIGWINCH};
struct sigaction g_previous[std::size(kNotedSignals)];

// Gives the terminal back as it was. Async-signal-safe; does nothing the second time.
void give_back() {
  if (!g_shared.active) return;
  g_shared.active = 0;
  const int saved_errno = errno;
  // A hung-up terminal is given up on: there is nobody left to show anything to.
  write_all(g_shared.out_fd,
            {reinterpret_cast<const std::uint8_t*>(g_shared.restore), g_shared.restore_len}, true);
  write_all(g_shared.out_fd,
            {reinterpret_cast<const std::uint8_t*>(g_shared.size_back), g_shared.size_back_len},
            true);
  ::tcsetattr(g_shared.in_fd, TCSANOW, &g_shared.saved);
  errno = saved_errno;
}

void on_noted_signal(int sig) {
  switch (sig) {
    case SIGINT:
      if (g_shared.too_small)
        g_shared.quit_asked = 1;
      else if (g_shared.break_flag)
        g_shared.break_flag->raise();
      break;
    case SIGTSTP: g_shared.suspend_asked = 1; break;
    case SIGCONT: g_shared.continued = 1; break;
    case SIGWINCH: g_shared.resized = 1; break;
    default: break;
  }
}

void install_handlers() {
  ending_signals::install();
  ending_signals::set_action(ending_signals::Stage::kTerminal, give_back);
  std::size_t i = 0;
  for (int sig : kNotedSignals) {
    struct sigaction sa {};
    sa.sa_handler = on_noted_signal;
    sigemptyset(&sa.sa_mask);
    // Restarted calls keep file and pipe writes elsewhere whole; poll(2) and sleeps still
    // wake, which is all the keyboard needs to call service().
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, &g_previous[i++]);
  }
}

void remove_handlers() {
  ending_signals::set_action(ending_signals::Stage::kTerminal, nullptr);
  std::size_t i = 0;
  for (int sig : kNotedSignals) sigaction(sig, &g_previous[i++], nullptr);
}

void set_restore_bytes(std::string_view bytes) {
  const std::size_t n = std::min(bytes.size(), sizeof g_shared.restore);
  g_shared.restore_len = 0;  // never half-updated bytes for a handler
  std::memcpy(g_shared.restore, bytes.data(), n);
  g_shared.restore_len = n;
}

// What an earlier program left set that the session resets, to be set again at the end: the
// terminal's answers, where it gave them. The alternate screen gives back the rest (the
// cursor, the pen, the character sets, origin mode).
struct LeftModes {
  std::string scroll_region;  // "top;bottom" where it was not the whole window
  bool insert_mode = false;
};

// `leave_line_set`: a frame cut short must not leave the shell drawing in lines either.
std::string restore_bytes(bool linux_console, bool kitty, std::string_view leave_line_set,
                          const LeftModes& left = {}) {
  std::string s = "\x1b[?2026l";  // a frame cut short must not leave output held back
  s += leave_line_set;
  if (!linux_console) s += kitty ? "\x1b[<u" : "\x1b[>4m";
  s += "\x1b[0m\x1b[H\x1b[2J\x1b[?7h\x1b[?25h";
  // Set before leaving the alternate screen, which then puts the cursor back.
  if (!left.scroll_region.empty()) s += "\x1b[" + left.scroll_region + "r";
  s += "\x1b[?1049l";
  if (left.insert_mode) s += "\x1b[4h";
  return s;
}

// The scroll region of the answer "top;bottom", unless it is the whole of a window `rows`
// high (or no sane region at all).
std::string left_scroll_region(std::string_view answer, int rows) {
  int top = 0, bottom = 0;
  const char* const end = answer.data() + answer.size();
  const auto [semicolon, top_error] = std::from_chars(answer.data(), end, top);
  if (top_error != std::errc() || semicolon == end || *semicolon != ';' ||
      std::from_chars(semicolon + 1, end, bottom).ec != std::errc() || top < 1 || bottom <= top ||
      (top == 1 && bottom >= rows))
    return {};
  return std::to_string(top) + ";" + std::to_string(bottom);
}

// The modes the session sets each time it takes the terminal over: the alternate screen, no
// cursor, no autowrap, and every mode the renderer counts on set as it expects, whatever an
// earlier program left behind (a scroll region, origin or insert mode, the line-drawing set
// in G0 or shifted in, a pen): the whole screen scrolls, G0 holds ASCII and is shifted in.
std::string screen_modes(const GlyphEncoding& glyphs) {
  return "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[r\x1b[?6l\x1b[4l\x1b(B\x0f\x1b[0m" +
         glyphs.enable_bytes();
}

// The start-up queries, with the attributes request last: every terminal answers it, and
// answers in order, so its answer ends the wait.
std::string start_up_queries(bool ask_colour, BlinkMode blink) {
  std::string q = "\x1b[?u";                     // kitty keyboard flags
  if (blink == BlinkMode::Auto) q += "\x1b[>q";  // name and version
  if (ask_colour) {
    // A 24-bit background set and read back; the pen is reset before anything is drawn.
    q += kDirectColourProbe;
    q += "\x1bP$qm\x1b\\\x1b[0m";
  }
  // Secondary attributes: a multiplexer that hides behind TERM names itself there.
  return q + "\x1b[>c\x1b[c";
}

// How long the session waits for the terminal's answers: for the attributes answer, then,
// while an answer has begun, for its rest after each piece, and in all.
constexpr auto kAnswerWait = std::chrono::milliseconds(500);
constexpr auto kAnswerRestWait = std::chrono::milliseconds(500);
constexpr auto kAnswerLimit = std::chrono::milliseconds(2000);

// The terminal's answers to the start-up queries, timed by the clock: an answer cut off when
// the wait ends, or one that runs long, is never left to be read as keys.
TerminalReplies read_replies(int in) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  ReplyScanner scanner;
  while (!scanner.replies().device_attributes) {
    Clock::time_point end = start + kAnswerWait;
    if (scanner.inside_reply()) end = std::max(end, last + kAnswerRestWait);
    end = std::min(end, start + kAnswerLimit);
    const Clock::time_point now = Clock::now();
    if (now >= end) break;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now);
    pollfd p{in, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    std::uint8_t buf[4096];
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n > 0) {
      last = Clock::now();
      scanner.feed({buf, static_cast<std::size_t>(n)});
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      break;
    }
  }
  return scanner.finish();
}

std::span<const std::uint8_t> bytes_of(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string environment(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

termios raw_modes(const termios& saved) {
  termios t = saved;
  cfmakeraw(&t);
  // Ctrl-C stays the break signal and Ctrl-Z the suspend key; the quit key comes in as a
  // byte instead of killing the program with a core dump. Nothing queued is dropped on them.
  t.c_lflag |= ISIG | NOFLSH;
  t.c_cc[VQUIT] = _POSIX_VDISABLE;
  // Reads never block; the keyboard waits in poll(2).
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  return t;
}

bool is_linux_console() {
  const char* term = std::getenv("TERM");
  return term && std::string_view(term) == "linux";
}

// Asks the terminal to make its window `cols` x `rows` cells (many refuse or ignore it).
std::string resize_request(int cols, int rows) {
  return "\x1b[8;" + std::to_string(rows) + ';' + std::to_string(cols) + 't';
}

std::string errno_text(std::string_view what) {
  return "skdemo: " + std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

ColourMode colour_mode_for(std::string_view term, std::string_view colorterm, bool monochrome) {
  if (monochrome) return ColourMode::Monochrome;
  // The Linux console first: it takes 24-bit colours but shows them only approximately, and a
  // COLORTERM inherited from elsewhere should not change that.
  if (term == "linux") return ColourMode::Linux;
  if (colorterm == "truecolor" || colorterm == "24bit") return ColourMode::Truecolor;
  return ColourMode::Indexed16;
}

ColourMode colour_mode_from_environment(bool monochrome) {
  const char* term = std::getenv("TERM");
  const char* colorterm = std::getenv("COLORTERM");
  return colour_mode_for(term ? term : "", colorterm ? colorterm : "", monochrome);
}

SessionStart TerminalSession::start(BreakFlag& break_flag, ColourMode mode, BlinkMode blink,
                                    bool mode_fixed) {
  // Only a 16-colour guess from the environment is worth asking the terminal about.
  const bool ask_colour = mode == ColourMode::Indexed16 && !mode_fixed;
  const int in = STDIN_FILENO, out = STDOUT_FILENO;
  if (!::isatty(in) || !::isatty(out))
    return {nullptr,
            "skdemo: standard input and output must be a terminal (--keys runs without one)"};
  if (g_session_running) return {nullptr, "skdemo: the terminal is already in use"};
  termios saved{};
  if (::tcgetattr(in, &saved) != 0) return {nullptr, errno_text("cannot read the terminal modes")};

  g_shared.in_fd = in;
  g_shared.out_fd = out;
  g_shared.saved = saved;
  g_shared.break_flag = &break_flag;
  g_shared.suspend_asked = 0;
  g_shared.continued = 0;
  g_shared.resized = 0;
  g_shared.too_small = 0;
  g_shared.quit_asked = 0;
  g_shared.size_back_len = 0;
  const bool linux_console = is_linux_console();
  // Nothing is drawn in the line-drawing set yet: there is none to leave.
  set_restore_bytes(restore_bytes(linux_console, false, {}));
  install_handlers();
  if (!g_exit_hook_installed) {
    std::atexit(give_back);  // exit() from anywhere still gives the terminal back
    g_exit_hook_installed = true;
  }
  g_session_running = true;

  const termios raw = raw_modes(saved);
  if (::tcsetattr(in, TCSANOW, &raw) != 0) {
    std::string error = errno_text("cannot set the terminal modes");
    remove_handlers();
    g_shared.break_flag = nullptr;
    g_session_running = false;
    return {nullptr, error};
  }
  g_shared.active = 1;
  // The queries go first (in raw mode, so that no answer is echoed): everything up to the
  // first frame is made ready while their answers are on the way. The modes an earlier program
  // left are asked before they are reset, so that the end can set them again.
  // The Linux console answers none of the queries but the attributes, and is not asked.
  // In a UTF-8 locale glyphs go as themselves, so the screen's modes need nothing from the
  // terminal's entry and go out with the queries: one write fewer before the first frame.
  const bool utf8 = locale_uses_utf8();
  std::string opening;
  if (!linux_console) opening = "\x1bP$qr\x1b\\\x1b[4$p" + start_up_queries(ask_colour, blink);
  if (utf8) opening += screen_modes(GlyphEncoding{});
  if (!opening.empty()) write_all(out, bytes_of(opening), true);

  std::unique_ptr<TerminalSession> s(new TerminalSession(in, out, mode));
  const std::string term = environment("TERM");
  // Its colours count only where the environment left the colour depth open.
  const TerminalDescription description = describe_terminal(term, ask_colour);
  if (!utf8) s->renderer_.set_glyphs(GlyphEncoding(description.line_drawing));
  const std::string& leave_line_set = s->renderer_.glyphs().leave_bytes();
  set_restore_bytes(restore_bytes(linux_console, false, leave_line_set));
  if (!utf8) s->write_out(screen_modes(s->renderer_.glyphs()));

  // The answers are read when something first needs them, the first frame as a rule: the
  // program opens its first screens while they are on the way.
  s->unanswered_ = Unanswered{description, ask_colour, blink, term, leave_line_set, linux_console};
  s->check_size(true);
  return {std::move(s), {}};
}

void TerminalSession::take_answers() {
  if (!unanswered_) return;
  const Unanswered u = std::move(*unanswered_);
  unanswered_.reset();
  TerminalReplies replies;
  if (!u.linux_console) {
    replies = read_replies(in_);
    kitty_ = replies.kitty_keyboard;
    early_ = std::move(replies.other);
    winsize ws{};
    const int rows = ::ioctl(out_, TIOCGWINSZ, &ws) == 0 ? ws.ws_row : 0;
    const LeftModes left{left_scroll_region(replies.scroll_region, rows), replies.insert_mode};
    set_restore_bytes(restore_bytes(false, kitty_, u.leave_line_set, left));
    // Sent with the next write, the first frame's as a rule: nothing is typed before it.
    pending_ += kitty_ ? "\x1b[>1u" : "\x1b[>4;2m";
  }
  // What the renderer may use is known only now: a multiplexer may have answered for itself.
  const Multiplexer multiplexer = multiplexer_for(std::getenv("TMUX"), std::getenv("STY"),
                                                  replies.version, replies.terminal_type);
  renderer_.set_caps(terminal_caps_for(u.term, u.description, multiplexer));
  if (u.ask_colour && (replies.direct_colour || u.description.direct_colour))
    renderer_.set_mode(ColourMode::Truecolor);
  else if (u.ask_colour && (u.description.colours >= 256 || replies.indexed_colour))
    renderer_.set_mode(ColourMode::Indexed256);
  blink_ =
      ProgramBlink(resolve_blink_mode(u.blink, replies.version, u.term, environment("TERM_PROGRAM"),
                                      std::getenv("ALACRITTY_WINDOW_ID") != nullptr),
                   ProgramBlink::Clock::now());
}

TerminalSession::~TerminalSession() {
  // Answers still unread would reach whatever reads the terminal next, as if typed.
  try {
    take_answers();
  } catch (const std::exception&) {  // out of memory: the terminal is given back all the same
  }
  give_back();
  remove_handlers();
  g_shared.break_flag = nullptr;
  g_session_running = false;
}

int TerminalSession::input_fd() const { return in_; }

bool TerminalSession::quit_asked() const { return g_shared.quit_asked != 0; }

const sigset_t* TerminalSession::noted_signals() const {
  static const sigset_t noted = [] {
    sigset_t s;
    sigemptyset(&s);
    for (int sig : kNotedSignals) sigaddset(&s, sig);
    return s;
  }();
  return &noted;
}

bool TerminalSession::service_pending() const {
  return g_shared.suspend_asked || g_shared.continued || g_shared.resized;
}

std::vector<std::uint8_t> TerminalSession::take_early_input() {
  take_answers();
  return std::move(early_);
}

void TerminalSession::enter_modes(bool push_keyboard_flags) {
  const termios raw = raw_modes(g_shared.saved);
  ::tcsetattr(in_, TCSANOW, &raw);
  g_shared.active = 1;
  std::string s = screen_modes(renderer_.glyphs());
  if (!is_linux_console()) {
    // Pushing again onto flags that are still there would leave one entry behind at the end;
    // setting them in place does not.
    if (kitty_)
      s += push_keyboard_flags ? "\x1b[>1u" : "\x1b[=1;1u";
    else
      s += "\x1b[>4;2m";
  }
  write_out(s);
}

void TerminalSession::suspend() {
  give_back();
  pending_.clear();  // the modes are sent again, whole, on the way back
  struct sigaction stop {
  }, ours{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &ours);
  ::raise(SIGTSTP);  // the process stops here until fg
  sigaction(SIGTSTP, &ours, nullptr);
  g_shared.continued = 0;
  enter_modes(true);
  asked_from_ = {};  // the window was given its size back: ask again
  check_size(true);
  repaint();
}

void TerminalSession::service() {
  take_answers();
  if (g_shared.suspend_asked) {
    g_shared.suspend_asked = 0;
    suspend();
  }
  if (g_shared.continued) {
    // Stopped and continued from outside: whoever ran meanwhile may have changed the modes.
    g_shared.continued = 0;
    enter_modes(false);
    g_shared.resized = 1;
  }
  if (g_shared.resized) {
    g_shared.resized = 0;
    check_size(false);
    repaint();
  }
  if (console_ && blink_.phase_changed(ProgramBlink::Clock::now())) draw(*console_);
}

std::optional<std::chrono::milliseconds> TerminalSession::service_due() const {
  return blink_.until_next_phase(ProgramBlink::Clock::now());
}

void TerminalSession::check_size(bool wait_for_grant) {
  const auto window = [this]() -> std::optional<Size> {
    winsize ws{};
    if (::ioctl(out_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0)
      return std::nullopt;
    return Size{ws.ws_col, ws.ws_row};
  };
  std::optional<Size> size = window();
  if (!size) {
    too_small_ = false;  // a terminal that does not say is taken at its word: big enough
    g_shared.too_small = 0;
    return;
  }
  // A size that is neither the one asked for nor the one asked from is the user's own choice.
  if (*size != asked_ && *size != asked_from_) asked_ = asked_from_ = {};
  // Asked from a size once only: a window that comes back to it after a grant is meant to be
  // that size (by the user, or by a window manager), and asking again would start a tug of war.
  if ((size->cols < kCols || size->rows < kRows) && *size != asked_from_) {
    asked_from_ = *size;
    asked_ = {std::max(size->cols, kCols), std::max(size->rows, kRows)};
    write_out(resize_request(asked_.cols, asked_.rows));
    // A terminal that grants the request does so at once; one that refuses says nothing.
    for (int waited_ms = 0; wait_for_grant && waited_ms < 200 && size == asked_from_;
         waited_ms += 10) {
      ::poll(nullptr, 0, 10);
      size = window().value_or(asked_from_);
    }
  }
  // The window is given back its size only while it keeps the one granted.
  const std::string back =
      *size == asked_ ? resize_request(asked_from_.cols, asked_from_.rows) : "";
  g_shared.size_back_len = 0;
  std::memcpy(g_shared.size_back, back.data(), back.size());
  g_shared.size_back_len = back.size();

  renderer_.set_window(size->cols, size->rows);
  too_small_ = size->cols < kCols || size->rows < kRows;
  g_shared.too_small = too_small_ ? 1 : 0;
  if (too_small_) {
    write_out(too_small_notice(size->cols, size->rows));
    renderer_.force_full_repaint();
  }
}

void TerminalSession::repaint() {
  renderer_.force_full_repaint();
  if (console_) draw(*console_);
}

void TerminalSession::draw(const Console& console) {
  take_answers();
  console_ = &console;
  if (too_small_) return;
  write_out(renderer_.render(blink_.shown(console, ProgramBlink::Clock::now())));
}

void TerminalSession::bell() { write_out("\a"); }

void TerminalSession::write_out(std::string_view bytes) {
  if (!pending_.empty()) {
    pending_ += bytes;
    bytes = pending_;
  }
  write_all(out_, bytes_of(bytes), true);
  pending_.clear();
}

}  // namespace sk
