// The terminal given back exactly on every way the program ends: run from a shell in a tmux
// pane, after the run the shell finds the same `stty -a` settings, the cursor shown, its own
// screen back from under the alternate one, and tmux's extended keys off again (a Ctrl-Enter
// typed then sends nothing, where with them on it sends an escape sequence). The kitty keyboard
// protocol, which tmux does not speak, is checked in the bytes the program writes to a
// pseudo-terminal that answers its query.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "demo/areas.h"
#include "tests/support/demo_in_tmux.h"
#include "tests/support/demo_screens.h"

namespace sk {
namespace {

const std::string kKeysMd = std::string(SKDEMO_SOURCE_DIR) + "/docs/keys.md";

using test::DemoInTmux;
using test::KeyStyle;
using test::TempDir;
using test::TerminalKind;
using test::TmuxKey;
using test::TmuxServer;

const std::string kNoOpenScreen = std::string(SKDEMO_TEST_PROGRAMS) + "/skdemo_no_open_screen";
constexpr const char* kShellBefore = "the shell's own screen";

enum class Program { Demo, DemoPrintingNowhere, DemoWithoutSpooler, NoOpenScreen };

struct Ending {
  std::string name{};
  std::string keys{};         // typed first, each screen compared with the headless run
  TmuxKey press{};            // then, when set, this key is typed, ...
  std::string wait_text{};    // ... this text waited for ...
  TmuxKey answer{};           // ... and this key typed
  int signal = 0;             // or this signal sent to the program
  int status = 0;             // what the shell sees as the program's exit status
  std::string shows_after{};  // a text the shell's screen shows after the run
  Program program = Program::Demo;
  Proc needs = Proc::MAIN;  // a procedure that must be built for this way out
};

std::string name_of(const ::testing::TestParamInfo<Ending>& p) { return p.param.name; }
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

const std::vector<Ending> kEndings = {
    {.name = "normal_end", .keys = "Enter Enter Enter End Enter"},
    {.name = "esc_on_the_welcome_screen", .keys = "Enter Esc"},
    {.name = "stop_box_quit", .keys = "Ctrl-Break Esc"},
    {.name = "abort_in_the_printer_prompt",
     .keys = test::keys_to::kPrntme,
     .press = {"F1"},
     .wait_text = "(A)bort",
     .answer = {"a", true},
     .program = Program::DemoPrintingNowhere,
     .needs = Proc::PRNTME},
    {.name = "abort_at_the_spooler_prompt_tells_why",
     .keys = test::keys_to::kPrntme,
     .press = {"F1"},
     .wait_text = "(A)bort",
     .answer = {"a", true},
     // The escape byte in the server's name is shown, not sent to the terminal.
     .shows_after =
         "skdemo: the printer was off line: cannot reach the print spooler at /\\x1b[7m: ",
     .program = Program::DemoWithoutSpooler,
     .needs = Proc::PRNTME},
    {.name = "run_time_error",
     .status = 255,
     .shows_after = "ERROR CODE:58 NO OPEN SCREEN",
     .program = Program::NoOpenScreen},
    {.name = "sigterm", .signal = SIGTERM, .status = 128 + SIGTERM},
    {.name = "sighup", .signal = SIGHUP, .status = 128 + SIGHUP},
    {.name = "sigsegv", .signal = SIGSEGV, .status = 128 + SIGSEGV},
    {.name = "sigusr1", .signal = SIGUSR1, .status = 128 + SIGUSR1},
    {.name = "sigusr2", .signal = SIGUSR2, .status = 128 + SIGUSR2},
    {.name = "sigalrm", .signal = SIGALRM, .status = 128 + SIGALRM},
    {.name = "realtime_signal", .signal = SIGRTMIN + 3, .status = 128 + SIGRTMIN + 3},
};

std::vector<std::string> argv_for(Program program, const TempDir& dir) {
  switch (program) {
    case Program::Demo: return test::demo_argv(SKDEMO_BINARY);
    case Program::DemoPrintingNowhere:
      return test::demo_argv(SKDEMO_BINARY,
                             {"--printer", dir.file("no-such-directory/printout.prn")});
    case Program::DemoWithoutSpooler: {
      std::vector<std::string> argv = {"env", "CUPS_SERVER=/\x1b[7m"};
      for (std::string& a : test::demo_argv(SKDEMO_BINARY)) argv.push_back(std::move(a));
      return argv;
    }
    case Program::NoOpenScreen: return {kNoOpenScreen};
  }
  return {};
}

// The shell around the run: the terminal's settings before and after it, the program's pid,
// and after it a one-byte read in raw mode, which shows how tmux sends the next Ctrl-Enter.
std::string script(const TempDir& dir, const std::vector<std::string>& argv) {
  std::vector<std::string> with_pid = {"sh", "-c", "echo $$ > \"$0\"; exec \"$@\"",
                                       dir.file("pid")};
  with_pid.insert(with_pid.end(), argv.begin(), argv.end());
  return "ulimit -c 0\n"  // the crash signal is sent on purpose
         "stty -a > " +
         test::shell_quote(dir.file("before")) +
         "\n"
         "echo " +
         test::shell_quote(kShellBefore) + "\n" + test::recorded_run(dir, with_pid) + "stty -a > " +
         test::shell_quote(dir.file("after")) +
         "\n"
         "echo 'the shell again'\n"
         "stty raw -echo; : > " +
         test::shell_quote(dir.file("raw")) +
         "\n"
         "head -c 1 > " +
         test::shell_quote(dir.file("next-key")) +
         "; stty sane\n"
         "sleep 60\n";
}

class TerminalGivenBack : public ::testing::TestWithParam<Ending> {};

TEST_P(TerminalGivenBack, AfterTheProgramEnds) {
  TempDir dir("given-back");
  const Ending& e = GetParam();
  if (demo_procedures().find(e.needs) == nullptr)
    GTEST_SKIP() << procedure_name(e.needs) << " is not built yet; this way out needs it";
  const TerminalKind kind{"xterm", "xterm-256color", "truecolor", KeyStyle::ExtendedKeys};
  DemoInTmux demo(kind.keys);
  const std::string started =
      demo.start(dir, test::pane_command(dir, kind, script(dir, argv_for(e.program, dir))),
                 test::extended_keys_settings(kKeysMd));
  ASSERT_TRUE(started.empty()) << started;

  const TmuxServer& tmux = demo.tmux();
  const auto timeout = DemoInTmux::kTimeout;
  ASSERT_TRUE(
      TmuxServer::poll_until([&] { return !test::read_file(dir.file("pid")).empty(); }, timeout));
  if (e.program != Program::NoOpenScreen) {
    std::string diff = demo.wait_for_screen();
    ASSERT_TRUE(diff.empty()) << diff;
    diff = demo.type_all(e.keys);
    ASSERT_TRUE(diff.empty()) << diff;
  }
  if (!e.press.name.empty()) {
    tmux.send(e.press);
    ASSERT_TRUE(tmux.wait_for_text(e.wait_text, timeout)) << tmux.capture_text();
    tmux.send(e.answer);
  }
  if (e.signal != 0) ::kill(std::stoi(test::read_file(dir.file("pid"))), e.signal);

  ASSERT_TRUE(TmuxServer::poll_until([&] { return test::recorded_status(dir) >= 0; }, timeout))
      << tmux.capture_text();
  EXPECT_EQ(test::recorded_status(dir), e.status);
  ASSERT_TRUE(tmux.wait_for_text("the shell again", timeout)) << tmux.capture_text();
  EXPECT_EQ(test::read_file(dir.file("after")), test::read_file(dir.file("before")));
  const test::PaneState pane = tmux.state();
  EXPECT_TRUE(pane.cursor_shown);
  EXPECT_FALSE(pane.alternate_screen);
  const std::string text = tmux.capture_text();
  EXPECT_NE(text.find(kShellBefore), std::string::npos) << text;
  if (!e.shows_after.empty()) {
    EXPECT_NE(text.find(e.shows_after), std::string::npos) << text;
  }

  // With extended keys still on, tmux sends Ctrl-Enter as ESC [ 13 ; 5 u; with them off, it
  // has no bytes for it and the x comes first.
  ASSERT_TRUE(
      TmuxServer::poll_until([&] { return std::filesystem::exists(dir.file("raw")); }, timeout));
  tmux.send({"C-Enter"});
  tmux.send({"x", true});
  ASSERT_TRUE(TmuxServer::poll_until([&] { return !test::read_file(dir.file("next-key")).empty(); },
                                     timeout));
  EXPECT_EQ(test::read_file(dir.file("next-key")), "x") << "extended keys are still on";
}

INSTANTIATE_TEST_SUITE_P(WaysOut, TerminalGivenBack, ::testing::ValuesIn(kEndings), name_of);

// ---- The kitty keyboard protocol, in the bytes written to a pseudo-terminal.

// The program on a pseudo-terminal whose other end the test plays: a terminal that answers
// the kitty keyboard query, so that the program pushes its keyboard flags.
class KittyTerminal {
 public:
  explicit KittyTerminal(const std::vector<std::string>& argv) {
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("XDG_CONFIG_HOME", dir_.file("config").c_str(), 1);
      ::setenv("XDG_STATE_HOME", dir_.file("state").c_str(), 1);
      ::execv(args[0], args.data());
      ::_exit(127);
    }
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    ::tcgetattr(slave_, &before_);
  }
  ~KittyTerminal() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }
  KittyTerminal(const KittyTerminal&) = delete;
  KittyTerminal& operator=(const KittyTerminal&) = delete;

  // Collects output, answering the queries, until `text` has been written or time is up.
  bool read_until(std::string_view text, std::chrono::milliseconds timeout) {
    return TmuxServer::poll_until(
        [&] {
          pollfd p{master_, POLLIN, 0};
          while (::poll(&p, 1, 0) > 0) {
            char buf[4096];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            output_.append(buf, static_cast<std::size_t>(n));
          }
          if (!answered_ && output_.find("\x1b[c") != std::string::npos) {
            answered_ = true;
            type("\x1b[?0u\x1b[?62;22c");
          }
          return output_.find(text) != std::string::npos;
        },
        timeout);
  }
  void type(std::string_view bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  int wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
    read_until("\x1b[?1049l", std::chrono::milliseconds(500));
    return status;
  }
  pid_t pid() const { return pid_; }
  const std::string& output() const { return output_; }
  bool same_modes() const {
    termios now{};
    ::tcgetattr(slave_, &now);
    return now.c_iflag == before_.c_iflag && now.c_oflag == before_.c_oflag &&
           now.c_cflag == before_.c_cflag && now.c_lflag == before_.c_lflag &&
           std::equal(now.c_cc, now.c_cc + NCCS, before_.c_cc);
  }

 private:
  TempDir dir_{"kitty"};
  pid_t pid_ = -1;
  int master_ = -1, slave_ = -1;
  bool answered_ = false, reaped_ = false;
  termios before_{};
  std::string output_;
};

TEST(KittyKeyboard, FlagsPushedAtStartArePoppedOnEveryWayOut) {
  struct Case {
    const char* name;
    std::vector<std::string> argv;
    const char* keys;  // as the kitty protocol sends them
    int signal;
    int exit_code;
  };
  const std::vector<Case> cases = {
      {"Esc on the notice", test::demo_argv(SKDEMO_BINARY), "\x1b[27u", 0, 0},
      {"run-time error", {kNoOpenScreen}, "", 0, 255},
      {"SIGTERM", test::demo_argv(SKDEMO_BINARY), "", SIGTERM, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KittyTerminal t(c.argv);
    ASSERT_TRUE(t.read_until("\x1b[>1u", DemoInTmux::kTimeout)) << "no keyboard flags pushed";
    if (c.argv.front() == SKDEMO_BINARY) {
      ASSERT_TRUE(t.read_until("Start Demo", DemoInTmux::kTimeout));
    }
    t.type(c.keys);
    if (c.signal) ::kill(t.pid(), c.signal);
    const int status = t.wait();
    if (c.signal) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal);
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.exit_code) << status;
    }
    const std::string& out = t.output();
    const std::size_t pushed = out.rfind("\x1b[>1u");
    const std::size_t popped = out.rfind("\x1b[<u");
    ASSERT_NE(popped, std::string::npos) << "the keyboard flags were never popped";
    EXPECT_GT(popped, pushed);
    // Popped on the alternate screen, before leaving it: the main screen keeps its own flags.
    EXPECT_LT(popped, out.rfind("\x1b[?1049l"));
    EXPECT_GT(out.rfind("\x1b[?25h"), out.rfind("\x1b[?25l"));
    EXPECT_TRUE(t.same_modes());
  }
}

}  // namespace
}  // namespace sk
