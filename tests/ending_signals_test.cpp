// The handlers for the signals that end the program, installed in a child process of their
// own: an ending signal runs the last actions and still ends the process by that signal, and
// one that whoever started the program ignored (as nohup does) stays ignored.
#include "posix/ending_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sk {
namespace {

void note_action() { (void)::write(STDOUT_FILENO, "A", 1); }

struct Ending {
  int status = 0;
  bool action_ran = false;
};

// In a child: `ignored` set to SIG_IGN beforehand, the handlers installed, then `sent` raised.
Ending child_run(int ignored, int sent) {
  int pipe_fds[2];
  EXPECT_EQ(::pipe(pipe_fds), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipe_fds[1], STDOUT_FILENO);
    ::signal(ignored, SIG_IGN);
    ending_signals::install();
    ending_signals::set_action(ending_signals::Stage::kOutputs, note_action);
    ::raise(sent);
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  Ending e;
  char c = 0;
  e.action_ran = ::read(pipe_fds[0], &c, 1) == 1 && c == 'A';
  ::close(pipe_fds[0]);
  ::waitpid(pid, &e.status, 0);
  return e;
}

TEST(EndingSignals, RunTheActionsAndEndByTheSameSignal) {
  for (int sig : {SIGTERM, SIGHUP, SIGUSR1, SIGRTMIN + 3}) {
    const Ending e = child_run(SIGUSR2, sig);
    EXPECT_TRUE(e.action_ran) << sig;
    ASSERT_TRUE(WIFSIGNALED(e.status)) << sig;
    EXPECT_EQ(WTERMSIG(e.status), sig);
  }
}

TEST(EndingSignals, ASignalIgnoredAtTheStartStaysIgnored) {
  for (int sig : {SIGHUP, SIGINT, SIGTERM}) {
    const Ending e = child_run(sig, sig);
    EXPECT_FALSE(e.action_ran) << sig;
    ASSERT_TRUE(WIFEXITED(e.status)) << sig;
    EXPECT_EQ(WEXITSTATUS(e.status), 0);
  }
}

TEST(EndingSignals, BrokenPipesAndOversizedFilesAreLeftToTheWrites) {
  const Ending e = child_run(SIGUSR2, SIGPIPE);
  EXPECT_FALSE(e.action_ran);
  ASSERT_TRUE(WIFEXITED(e.status));
  EXPECT_EQ(child_run(SIGUSR2, SIGXFSZ).status, e.status);
}

}  // namespace
}  // namespace sk
