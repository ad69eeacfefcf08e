#include "devices/job_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "posix/write_all.h"

namespace sk {
namespace {}  // namespace

JobPrinter::~JobPrinter() {
  if (child_ > 0) finish();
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

  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls until exec. The command's own messages would land on the
    // program's screen, so its output goes nowhere.
    ::dup2(data[0], 0);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &dfl, nullptr);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execvp(args[0], args.data());
    const int e = errno;
    [[maybe_unused]] const ssize_t n = ::write(status[1], &e, sizeof e);
    ::_exit(127);
  }
  ::close(data[0]);
  ::close(status[1]);
  if (pid < 0) {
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
    ::close(data[1]);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return false;
  }
  child_ = pid;
  pipe_ = data[1];
  broken_ = false;
  return true;
}

bool JobPrinter::send(std::span<const std::uint8_t> bytes) {
  if (broken_) return false;
  // A command that stopped reading must not kill the program with SIGPIPE: block it for the
  // write and take away the one this write raised.
  sigset_t pipe_only, old;
  ::sigemptyset(&pipe_only);
  ::sigaddset(&pipe_only, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipe_only, &old);
  sigset_t pending;
  ::sigpending(&pending);
  const bool was_pending = ::sigismember(&pending, SIGPIPE) == 1;
  const bool ok = write_all(pipe_, bytes).complete(bytes.size());
  if (!ok && errno == EPIPE && !was_pending) {
    const timespec zero{0, 0};
    ::sigtimedwait(&pipe_only, nullptr, &zero);
  }
  ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
  if (!ok) broken_ = true;
  return ok;
}

bool JobPrinter::finish() {
  ::close(pipe_);
  pipe_ = -1;
  int status = 0;
  pid_t r;
  do r = ::waitpid(child_, &status, 0);
  while (r < 0 && errno == EINTR);
  child_ = -1;
  return r > 0 && !broken_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
