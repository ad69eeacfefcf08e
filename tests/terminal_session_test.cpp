// The terminal session end to end in a pseudo-terminal: a child process takes the terminal
// over, and the parent, playing the terminal, checks the modes it sets and that every way
// out (signals, exit(), the normal end) gives the terminal back exactly; also Ctrl-C, Ctrl-Z
// with fg, and resizing. The pure pieces (colour mode choice, the query answers, the notice
// for a small terminal) are checked directly.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "terminal/replies.h"
#include "terminal/session.h"
#include "terminal/too_small_notice.h"

namespace sk {
namespace {

TEST(ColourMode, ChosenFromTermAndColorterm) {
  struct Case {
    const char* term;
    const char* colorterm;
    bool mono;
    ColourMode want;
  };
  const Case cases[] = {
      {"xterm-256color", "truecolor", false, ColourMode::Truecolor},
      {"xterm-kitty", "24bit", false, ColourMode::Truecolor},
      {"xterm-256color", "", false, ColourMode::Indexed16},
      {"tmux-256color", "yes", false, ColourMode::Indexed16},
      {"linux", "", false, ColourMode::Linux},
      {"linux", "truecolor", false, ColourMode::Linux},
      {"xterm-256color", "truecolor", true, ColourMode::Monochrome},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " / " + c.colorterm + (c.mono ? " / mono" : ""));
    EXPECT_EQ(colour_mode_for(c.term, c.colorterm, c.mono), c.want);
  }
}

std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(TerminalReplies, AnswersAreTakenOutAndTypingKept) {
  struct Case {
    const char* input;
    bool kitty, attributes;
    const char* other;
    const char* version = "";
    bool direct_colour = false;
  };
  const Case cases[] = {
      {"\x1b[?0u\x1b[?62;22c", true, true, ""},
      {"\x1bP>|XTerm(379)\x1b\\\x1bP1$r0;48:2::1:2:3m\x1b\\\x1b[?64;1c", false, true, "",
       "XTerm(379)", true},
      {"\x1bP1$r48:2:1:2:3m\x1b\\", false, false, "", "", true},
      {"\x1bP1$r0;48;5;17m\x1b\\", false, false, "", "", false},  // only near the colour
      {"\x1bP0$r\x1b\\\x1b[?65;1;9c", false, true, ""},           // the query refused
      {"\x1bP>|kitty(0", false, false, "\x1bP>|kitty(0"},         // cut off
      {"\x1b[?64;1;9c", false, true, ""},
      {"ab\x1b[?1u\rc\x1b[?6c\x1b[A", true, true, "ab\rc\x1b[A"},
      {"\x1b[?6", false, false, "\x1b[?6"},  // cut off: the keyboard gets it
      {"\x1b[?1x\x1bu", false, false, "\x1b[?1x\x1bu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const TerminalReplies r = scan_terminal_replies(bytes(c.input));
    EXPECT_EQ(r.kitty_keyboard, c.kitty);
    EXPECT_EQ(r.device_attributes, c.attributes);
    EXPECT_EQ(r.other, bytes(c.other));
    EXPECT_EQ(r.version, c.version);
    EXPECT_EQ(r.direct_colour, c.direct_colour);
  }
}

TEST(TooSmallNotice, FitsAndNamesTheSize) {
  for (auto [cols, rows] : {std::pair{79, 25}, std::pair{40, 10}, std::pair{12, 3}}) {
    SCOPED_TRACE(std::to_string(cols) + " x " + std::to_string(rows));
    const std::string out = too_small_notice(cols, rows);
    // Every line is placed inside the terminal: no position beyond its rows or columns.
    std::size_t at = 0, lines = 0;
    std::string text;
    while ((at = out.find("H", at)) != std::string::npos) {
      const std::size_t csi = out.rfind("\x1b[", at);
      int r = 0, c = 0;
      if (std::sscanf(out.c_str() + csi, "\x1b[%d;%dH", &r, &c) == 2) {
        ++lines;
        const std::size_t end = out.find('\x1b', at);
        const std::string line = out.substr(at + 1, end - at - 1);
        EXPECT_GE(r, 1);
        EXPECT_LE(r, rows);
        EXPECT_GE(c, 1);
        EXPECT_LE(c - 1 + static_cast<int>(line.size()), cols) << line;
        text += line + ' ';
      }
      ++at;
    }
    EXPECT_GT(lines, 0u);
    if (rows >= 10) {
      EXPECT_NE(text.find("80 x 25"), std::string::npos) << text;
      EXPECT_NE(text.find("Keys are ignored"), std::string::npos) << text;
      EXPECT_NE(text.find(std::to_string(cols) + " x " + std::to_string(rows)), std::string::npos)
          << text;
    }
  }
}

// ---- The session in a pseudo-terminal.

// What the child reports back on its pipe.
constexpr char kReady = 'R';  // then the early input, then '\n'
constexpr char kBreak = 'B';  // SIGINT raised the break flag
constexpr char kKey = 'K';    // then one input byte

bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

// The child: waits for 'g', starts a session, draws a console, then serves commands from
// the parent ('x' exit(255), 'q' normal end) while reporting breaks and input bytes.
[[noreturn]] void child(int commands, int report) {
  char go = 0;
  if (::read(commands, &go, 1) != 1) _exit(10);
  BreakFlag brk;
  SessionStart st = TerminalSession::start(brk, ColourMode::Indexed16);
  if (!st.session) _exit(11);
  Console console;
  console.write_text(3, 3, std::vector<std::uint8_t>{'H', 'e', 'l', 'l', 'o'}, 0x1E, false);
  st.session->draw(console);
  std::string ready(1, kReady);
  for (std::uint8_t b : st.session->take_early_input()) ready += static_cast<char>(b);
  ready += '\n';
  if (::write(report, ready.data(), ready.size()) < 0) _exit(12);
  for (;;) {
    pollfd p[2] = {{commands, POLLIN, 0}, {st.session->input_fd(), POLLIN, 0}};
    ::poll(p, 2, 10);
    st.session->service();
    st.session->draw(console);
    if (brk.take() && ::write(report, &kBreak, 1) < 0) _exit(13);
    std::uint8_t in = 0;
    if ((p[1].revents & POLLIN) && ::read(st.session->input_fd(), &in, 1) == 1) {
      const char msg[2] = {kKey, static_cast<char>(in)};
      if (::write(report, msg, 2) < 0) _exit(14);
    }
    char cmd = 0;
    if ((p[0].revents & POLLIN) && ::read(commands, &cmd, 1) == 1) {
      if (cmd == 'x') std::exit(255);
      if (cmd == 'q') {
        st.session.reset();
        _exit(0);
      }
    }
  }
}

// A child process on a pseudo-terminal whose other end this object plays.
constexpr char kStopped = 'S';

[[noreturn]] void shell(int commands, int report) {
  const pid_t job = ::fork();
  if (job == 0) {
    ::setpgid(0, 0);
    child(commands, report);
  }
  ::setpgid(job, job);
  ::tcsetpgrp(STDIN_FILENO, job);
  if (::write(report, &job, sizeof job) < 0) _exit(20);
  for (;;) {
    int status = 0;
    if (::waitpid(job, &status, WUNTRACED) < 0) _exit(21);
    if (WIFSTOPPED(status)) {
      if (::write(report, &kStopped, 1) < 0) _exit(22);
    } else {
      _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
  }
}

class PtyChild {
 public:
  PtyChild() = default;
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;
  ~PtyChild() {
    if (job_ > 0 && job_ != pid_) ::kill(job_, SIGKILL);
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    for (int fd : {master_, slave_, commands_, report_})
      if (fd >= 0) ::close(fd);
  }

  // With job control, the pty's session leader plays a shell: it runs the program in a
  // process group of its own in the foreground, so that Ctrl-Z can stop it (a session
  // leader's own group is orphaned, and the system ignores stop signals sent there), and
  // reports kStopped when it stops.
  void open(bool job_control = false) {
    int cmd[2], rep[2];
    ASSERT_EQ(::pipe(cmd), 0);
    ASSERT_EQ(::pipe(rep), 0);
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      ::close(cmd[1]);
      ::close(rep[0]);
      ::setenv("TERM", "xterm-256color", 1);
      const rlimit no_core{0, 0};
      ::setrlimit(RLIMIT_CORE, &no_core);  // the crash signals below are sent on purpose
      if (job_control) shell(cmd[0], rep[1]);
      child(cmd[0], rep[1]);
    }
    ::close(cmd[0]);
    ::close(rep[1]);
    commands_ = cmd[1];
    report_ = rep[0];
    job_ = pid_;
    if (job_control) {
      ASSERT_EQ(::read(report_, &job_, sizeof job_), ssize_t(sizeof job_));
    }
    slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave_, 0);
    ASSERT_EQ(::tcgetattr(slave_, &before_), 0);
  }

  void send(char c) { ASSERT_EQ(::write(commands_, &c, 1), 1); }
  void type(std::string_view s) {
    ASSERT_EQ(::write(master_, s.data(), s.size()), ssize_t(s.size()));
  }

  // Plays the terminal for a while: collects output, answers the attributes request, and
  // collects the child's reports. Returns early once `until` shows up in the reports, or
  // `shown` in the output.
  void pump(int ms, std::string_view until = {}, std::string_view shown = {}) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      pollfd p[2] = {{master_, POLLIN, 0}, {report_, POLLIN, 0}};
      ::poll(p, 2, 10);
      char buf[4096];
      if (p[0].revents & POLLIN) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) output_.append(buf, static_cast<std::size_t>(n));
        if (!answered_ && output_.find("\x1b[c") != std::string::npos) {
          answered_ = true;
          type("xy\x1b[?62;22c");  // typing that beat the answer, then the answer
        }
      }
      if (p[1].revents & POLLIN) {
        const ssize_t n = ::read(report_, buf, sizeof buf);
        if (n > 0) reports_.append(buf, static_cast<std::size_t>(n));
      }
      if (!until.empty() && reports_.find(until) != std::string::npos) return;
      if (!shown.empty() && output_.find(shown) != std::string::npos) return;
    }
  }

  void start() {
    send('g');
    pump(3000, "\n");
    ASSERT_EQ(reports_, std::string(1, kReady) + "xy\n");
    pump(3000, {}, "Hello");  // the report can overtake the drawing on its way here
    termios now{};
    ASSERT_EQ(::tcgetattr(slave_, &now), 0);
    EXPECT_FALSE(now.c_lflag & (ICANON | ECHO));
    EXPECT_TRUE(now.c_lflag & ISIG);
    EXPECT_NE(output_.find("\x1b[?1049h"), std::string::npos);
    EXPECT_NE(output_.find("\x1b[>4;2m"), std::string::npos);  // no kitty reply: xterm keys
    EXPECT_NE(output_.find("Hello"), std::string::npos);
  }

  int wait_child() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
    return status;
  }

  void expect_given_back() {
    // The restoring bytes are written before the program ends; read until all have arrived.
    for (std::string_view needle : {"\x1b[?1049l", "\x1b[>4m", "\x1b[?25h"}) pump(5000, {}, needle);
    termios after{};
    ASSERT_EQ(::tcgetattr(slave_, &after), 0);
    EXPECT_TRUE(same_modes(before_, after));
    EXPECT_NE(output_.rfind("\x1b[?1049l"), std::string::npos);
    EXPECT_NE(output_.rfind("\x1b[>4m"), std::string::npos);
    EXPECT_NE(output_.rfind("\x1b[?25h"), std::string::npos);
  }

  pid_t pid() const { return job_; }
  const std::string& reports() const { return reports_; }
  const std::string& output() const { return output_; }
  void forget_output() { output_.clear(); }
  void resize(int cols, int rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ASSERT_EQ(::ioctl(master_, TIOCSWINSZ, &ws), 0);
  }
  termios modes() const {
    termios t{};
    EXPECT_EQ(::tcgetattr(slave_, &t), 0);
    return t;
  }

 private:
  pid_t pid_ = -1;
  pid_t job_ = -1;  // the program: pid_ itself, or the shell's child
  int master_ = -1, slave_ = -1, commands_ = -1, report_ = -1;
  bool reaped_ = false, answered_ = false;
  termios before_{};
  std::string output_, reports_;
};

TEST(SessionInPty, EndingSignalsGiveTheTerminalBackAndStillEndTheProgram) {
  for (int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT}) {
    SCOPED_TRACE(strsignal(sig));
    PtyChild t;
    t.open();
    t.start();
    t.forget_output();
    ::kill(t.pid(), sig);
    t.pump(200);
    const int status = t.wait_child();
    t.pump(50);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), sig);
    t.expect_given_back();
  }
}

TEST(SessionInPty, ExitAndNormalEndGiveTheTerminalBack) {
  for (auto [command, code] : {std::pair{'x', 255}, std::pair{'q', 0}}) {
    SCOPED_TRACE(command);
    PtyChild t;
    t.open();
    t.start();
    t.send(command);
    t.pump(300);
    const int status = t.wait_child();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), code);
    t.expect_given_back();
  }
}

TEST(SessionInPty, CtrlCRaisesBreakAndTheProgramGoesOn) {
  PtyChild t;
  t.open();
  t.start();
  t.type("\x03");
  t.pump(1000, std::string(1, kBreak));
  EXPECT_NE(t.reports().find(kBreak), std::string::npos);
  t.type("k");
  t.pump(1000, std::string{kKey, 'k'});
  EXPECT_NE(t.reports().find(std::string{kKey, 'k'}), std::string::npos);
}

TEST(SessionInPty, CtrlZStopsWithTheTerminalGivenBackAndFgRestoresEverything) {
  PtyChild t;
  t.open(true);
  t.start();
  t.forget_output();
  t.type("\x1a");
  t.pump(1000, std::string(1, kStopped));
  ASSERT_NE(t.reports().find(kStopped), std::string::npos);
  t.pump(50);
  t.expect_given_back();

  t.forget_output();
  ::kill(t.pid(), SIGCONT);
  t.pump(5000, {}, "Hello");
  EXPECT_FALSE(t.modes().c_lflag & (ICANON | ECHO));
  EXPECT_NE(t.output().find("\x1b[?1049h"), std::string::npos);
  EXPECT_NE(t.output().find("\x1b[>4;2m"), std::string::npos);
  EXPECT_NE(t.output().find("Hello"), std::string::npos);  // repainted
  // Input still arrives after fg.
  t.type("z");
  t.pump(1000, std::string{kKey, 'z'});
  EXPECT_NE(t.reports().find(std::string{kKey, 'z'}), std::string::npos);
}

TEST(SessionInPty, SmallTerminalShowsNoticeUntilLargeEnough) {
  PtyChild t;
  t.open();
  t.start();
  t.forget_output();
  t.resize(60, 20);
  t.pump(5000, {}, "this one is 60 x 20");
  EXPECT_NE(t.output().find("this one is 60 x 20"), std::string::npos) << t.output();
  EXPECT_EQ(t.output().find("Hello"), std::string::npos);

  t.forget_output();
  t.resize(100, 30);
  t.pump(5000, {}, "Hello");
  EXPECT_NE(t.output().find("Hello"), std::string::npos);
}

}  // namespace
}  // namespace sk
