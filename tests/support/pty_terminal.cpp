/*
 * Runs a child process on a pseudo-terminal and plays the terminal at the master end. Output is
 * read only while one of the play or wait calls runs: each read is appended to the stored output,
 * passed to the sink and then searched for queries and resize requests, which are answered by
 * writing to or resizing the same terminal. A program that waits for an answer therefore gets on
 * only while the test is playing.
 */
#include "tests/support/pty_terminal.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sk::test {

// Without the checks, kill(-1) would signal every process it may, and a reaped pid could by now
// belong to another process. The waitpid leaves no zombie behind.
PtyTerminal::~PtyTerminal() {
  if (pid_ > 0 && !reaped_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
}

// execve searches no PATH, so argv[0] must be a path. The arrays point into the caller's strings
// and end in the null that execve needs.
std::string PtyTerminal::start(const std::vector<std::string>& argv,
                               const std::vector<std::string>& env, TerminalAnswers answers) {
  answers_ = std::move(answers);
  std::vector<char*> args, vars;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : env) vars.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  vars.push_back(nullptr);
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(answers_.cols);
  ws.ws_row = static_cast<unsigned short>(answers_.rows);
  pid_ = forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ < 0) return std::string("forkpty: ") + std::strerror(errno);
  if (pid_ == 0) {
    ::execve(args[0], args.data(), vars.data());
    // Reached only when execve failed: start has still returned empty in the parent, and the
    // failure shows as exit status 127. _exit keeps the child from running the test's exit
    // handlers or flushing its copied buffers.
    _exit(127);
  }
  return {};
}

void PtyTerminal::type(std::string_view bytes) const {
  if (::write(master_, bytes.data(), bytes.size()) < 0) std::perror("pty write");
}

// A change of size also sends SIGWINCH to the terminal's foreground process group.
void PtyTerminal::resize(int cols, int rows) const {
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(cols);
  ws.ws_row = static_cast<unsigned short>(rows);
  ::ioctl(master_, TIOCSWINSZ, &ws);
}

void PtyTerminal::signal(int sig) const { ::kill(pid_, sig); }

// Both searches go over the stored output from their own positions, so a sequence split between
// two reads is found once its rest has arrived.
void PtyTerminal::answer_queries() {
  for (std::size_t at; (at = output_.find("\x1b[8;", resizes_scanned_)) != std::string::npos;) {
    int rows = 0, cols = 0;
    char final = 0;
    const std::size_t end = output_.find('t', at);
    if (end == std::string::npos) break;  // the rest comes with the next read
    // Moves on even when the request is refused. The request gives rows first: CSI 8;30;100t leads
    // to resize(100, 30).
    resizes_scanned_ = end + 1;
    if (answers_.grants_resize &&
        std::sscanf(output_.c_str() + at, "\x1b[8;%d;%d%c", &rows, &cols, &final) == 3 &&
        final == 't')
      resize(cols, rows);
  }
  // The queries in the order the program wrote them, each answered once, as a terminal does.
  struct Query {
    std::string_view asks;
    const std::string& answer;
  };
  const Query queries[] = {{"\x1bP$qr\x1b\\", answers_.scroll_region},
                           {"\x1b[4$p", answers_.insert_mode},
                           {"\x1b[>q", answers_.version},
                           {"\x1bP$qm\x1b\\", answers_.setting},
                           {"\x1b[c", answers_.attributes}};
  for (;;) {
    std::size_t first = std::string::npos;
    const Query* next = nullptr;
    for (const Query& q : queries) {
      const std::size_t at = output_.find(q.asks, scanned_);
      // npos is the largest value, so a query that is not found never wins.
      if (at < first) {
        first = at;
        next = &q;
      }
    }
    if (!next) return;
    // An unanswered query is passed over too, or the loop would find it forever.
    scanned_ = first + next->asks.size();
    if (!next->answer.empty()) type(next->answer);
  }
}

void PtyTerminal::read_once(int timeout_ms) {
  pollfd p{master_, POLLIN, 0};
  if (::poll(&p, 1, timeout_ms) <= 0) return;
  char buf[8192];
  const ssize_t n = ::read(master_, buf, sizeof buf);
  if (n <= 0) return;
  const std::string_view got(buf, static_cast<std::size_t>(n));
  output_ += got;
  if (sink_) sink_(got);
  answer_queries();
}

// The condition is checked before the deadline, so one that already holds succeeds even with a
// zero timeout.
bool PtyTerminal::play_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    read_once(10);
  }
  return true;
}

void PtyTerminal::play_for(std::chrono::milliseconds time) {
  play_until([] { return false; }, time);
}

// Output is read while waiting, so the program cannot hang on a full terminal buffer. A child can
// be reaped only once; later calls return the stored status.
std::optional<int> PtyTerminal::wait_exit(std::chrono::milliseconds timeout) {
  const bool ended = play_until(
      [this] {
        if (reaped_) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
        reaped_ = true;
        // A program killed by SIGINT, signal 2, gives 130.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
      },
      timeout);
  if (!ended) return std::nullopt;
  play_for(std::chrono::milliseconds(20));  // what it wrote last
  return status_;
}

std::vector<std::string> clean_environment(const std::string& home,
                                           const std::vector<std::string>& more) {
  const char* path = std::getenv("PATH");
  std::vector<std::string> env = {"PATH=" + std::string(path ? path : "/usr/bin:/bin"),
                                  "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config"};
  env.insert(env.end(), more.begin(), more.end());
  return env;
}

}  // namespace sk::test
