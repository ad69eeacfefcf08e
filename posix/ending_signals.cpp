#include "posix/ending_signals.h"

#include <signal.h>

#include <array>
#include <atomic>
#include <cstddef>

namespace sk::ending_signals {
namespace {

constexpr int kFixed[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                          SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
                          SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

std::array<std::atomic<Action>, static_cast<std::size_t>(Stage::kCount)> g_actions{};
bool g_installed = false;

void on_signal(int sig) {
  for (auto& a : g_actions)
    if (const Action action = a.load()) action();
  ::signal(sig, SIG_DFL);
  ::raise(sig);  // delivered with the default action once this handler returns
}

template <typename F>
void for_each_signal(F f) {
  for (int sig : kFixed) f(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) f(sig);
}

}  // namespace

bool handles(int sig) {
  bool found = false;
  for_each_signal([&](int s) { found |= s == sig; });
  return found;
}

void install() {
  if (g_installed) return;
  g_installed = true;
  // One call a signal: each handler is set and the old action read back at once. Meanwhile
  // every signal is held back, so that one that was ignored (nohup) and comes now is not
  // taken by the handler: given back its ignoring, it is dropped as it would have been.
  sigset_t all, before;
  sigfillset(&all);
  ::sigprocmask(SIG_SETMASK, &all, &before);
  struct sigaction sa {};
  sa.sa_handler = on_signal;
  sigfillset(&sa.sa_mask);  // one ending at a time, the actions run through once
  for_each_signal([&sa](int sig) {
    struct sigaction old {};
    ::sigaction(sig, &sa, &old);
    // A signal ignored by whoever started the program stays ignored.
    if (old.sa_handler == SIG_IGN) ::sigaction(sig, &old, nullptr);
  });
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, nullptr);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

void set_action(Stage stage, Action action) {
  g_actions[static_cast<std::size_t>(stage)].store(action);
}

}  // namespace sk::ending_signals
