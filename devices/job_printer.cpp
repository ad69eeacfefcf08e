#include "devices/job_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "posix/ending_signals.h"

namespace sk {
namespace {

// The process group of the print command now running (0: none), for the ending signals: a
// command the program started does not outlive it. One printer runs a command at a time.
std::atomic<pid_t> g_running_group{0};

// In the signal handler: only kill(2). SIGCONT wakes a command that was stopped with the
// program (Ctrl-Z), so that it gets the SIGTERM.
void end_running_group() {
  if (const pid_t group = g_running_group.load(); group > 0) {
    ::kill(-group, SIGTERM);
    ::kill(-group, SIGCONT);
  }
}

// In the child between fork and exec: only async-signal-safe calls. Every signal gets its
// default action back (an ignored SIGPIPE would stay ignored through exec), and every
// descriptor but the three standard ones closes on exec, whoever opened it.
[[noreturn]] void exec_command(char** args, int input, int status) {
  ::dup2(input, STDIN_FILENO);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) {
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
  }
  ::setpgid(0, 0);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig)
    if (sig != SIGKILL && sig != SIGSTOP) ::sigaction(sig, &dfl, nullptr);
  ::close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::execvp(args[0], args);
  const int e = errno;
  [[maybe_unused]] const ssize_t n = ::write(status, &e, sizeof e);
  ::_exit(127);
}

}  // namespace

JobPrinter::~JobPrinter() {
  if (pipe_ >= 0) ::close(pipe_);
  if (unread_ >= 0) ::close(unread_);
  if (child_ > 0 && !ended()) stop_command();
}

bool JobPrinter::start() {
  int data[2], status[2];
  if (::pipe2(data, O_CLOEXEC) != 0) return false;
  if (::pipe2(status, O_CLOEXEC) != 0) {
    ::close(data[0]);
    ::close(data[1]);
    return false;
  }
  std::vector<char*> args;
  for (std::string& a : argv_) args.push_back(a.data());
  args.push_back(nullptr);

  // No signal handler of the program may run in the child before exec.
  sigset_t all, old;
  ::sigfillset(&all);
  ::sigprocmask(SIG_SETMASK, &all, &old);
  const pid_t pid = ::fork();
  if (pid == 0) exec_command(args.data(), data[0], status[1]);
  if (pid > 0) ::setpgid(pid, pid);  // also here, so the group exists whichever runs first
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
  ::close(status[1]);
  if (pid < 0) {
    ::close(data[0]);
    ::close(data[1]);
    ::close(status[0]);
    return false;
  }
  // The status pipe closes on a successful exec and carries errno when exec failed.
  int e = 0;
  ssize_t n;
  do n = ::read(status[0], &e, sizeof e);
  while (n < 0 && errno == EINTR);
  ::close(status[0]);
  if (n > 0) {
    ::close(data[0]);
    ::close(data[1]);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return false;
  }
  child_ = pid;
  ending_signals::set_action(ending_signals::Stage::kCommands, end_running_group);
  g_running_group.store(pid);
  pipe_ = data[1];
  unread_ = data[0];
  ::fcntl(pipe_, F_SETFL, ::fcntl(pipe_, F_GETFL) | O_NONBLOCK);
  refused_ = false;
  ended_ = false;
  return true;
}

// The command is seen to have ended before it is reaped: until then its pid, the group's id,
// cannot be given to another process, so neither here nor in the signal handler can a kill
// reach a stranger.
bool JobPrinter::exited() const {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(child_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == child_;
}

bool JobPrinter::ended() {
  if (!ended_ && exited()) reap();
  return ended_;
}

void JobPrinter::reap() {
  g_running_group.store(0);
  while (::waitpid(child_, &status_, 0) < 0 && errno == EINTR) {
  }
  ended_ = true;
}

void JobPrinter::stop_command() {
  ::kill(-child_, SIGTERM);
  ::kill(-child_, SIGCONT);
  DeviceWait(std::chrono::seconds(1)).until(-1, 0, [this] { return exited(); });
  // Whatever of the group is left, the command itself or what it started, ends now.
  ::kill(-child_, SIGKILL);
  reap();
}

bool JobPrinter::send(std::span<const std::uint8_t> bytes) {
  // The program keeps a read end open, so a command that stopped reading gives no EPIPE: the
  // pipe fills, and the wait sees the command end or the time limit pass.
  std::size_t at = 0;
  while (!refused_ && at < bytes.size()) {
    const ssize_t n = ::write(pipe_, bytes.data() + at, bytes.size() - at);
    if (n > 0) {
      at += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      const auto r = wait_.until(pipe_, POLLOUT, [this] { return ended(); });
      if (r == DeviceWait::Result::kTimedOut) stop_command();
      if (r != DeviceWait::Result::kReady) refused_ = true;
    } else {
      refused_ = true;
    }
  }
  return !refused_;
}

bool JobPrinter::finish() {
  ::close(pipe_);
  pipe_ = -1;
  if (wait_.until(-1, 0, [this] { return ended(); }) == DeviceWait::Result::kTimedOut) {
    stop_command();
    refused_ = true;
  }
  int unread = 0;
  ::ioctl(unread_, FIONREAD, &unread);
  ::close(unread_);
  unread_ = -1;
  child_ = -1;
  return !refused_ && unread == 0 && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
}

PrinterWrite JobPrinter::write(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {0, kNoFault};
  if (child_ < 0 && !start()) return {0, fault::kNotReady};
  job_.insert(job_.end(), bytes.begin(), bytes.end());
  send(bytes);
  // A command that stops reading early has refused the job; that shows when the job ends.
  return {bytes.size(), kNoFault};
}

int JobPrinter::end_of_job() {
  if (child_ < 0) {
    if (job_.empty()) return kNoFault;
    // A retry: the whole job again, to a fresh run of the command.
    if (!start()) return fault::kNotReady;
    send(job_);
  }
  if (!finish()) return fault::kNotReady;
  job_.clear();
  return kNoFault;
}

void JobPrinter::abandon_job() {
  if (child_ > 0) finish();
  job_.clear();
}

}  // namespace sk
