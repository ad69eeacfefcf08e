// skdemo-startup: the wall time from starting skdemo on a terminal to its first complete
// frame. Runs the program on a pseudo-terminal of 80 x 25 (forkpty), answers its device
// attributes request as a terminal would, and stops the clock when the end of the first
// synchronized-output frame (CSI ? 2026 l) arrives; then ends the program. Prints the median
// of several runs, beside the same measure for /bin/true (exec to its exit), which shows what
// starting any process costs on this machine at the time.
//   skdemo-startup PATH-TO-SKDEMO [RUNS]
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kFrameEnd = "\x1b[?2026l";
constexpr std::string_view kAttributesRequest = "\x1b[c";
constexpr std::string_view kAttributesAnswer = "\x1b[?62;22c";  // a VT220-class terminal
constexpr int kGiveUpMs = 5000;

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Ends the child and reaps it; SIGTERM lets it give the terminal back first.
void finish(pid_t child, int master) {
  ::kill(child, SIGTERM);
  const auto deadline = Clock::now() + std::chrono::seconds(2);
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    char buf[4096];
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 10) > 0 && ::read(master, buf, sizeof buf) <= 0) p.revents = 0;
    if (Clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      break;
    }
  }
  ::close(master);
}

// One run: microseconds to the first frame's end (or, with until_exit, to the end of the
// program's output), or nothing, with the reason on stderr.
std::optional<double> one_run(const char* program, bool until_exit) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const auto start = Clock::now();
  const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) {
    std::perror("skdemo-startup: forkpty");
    return std::nullopt;
  }
  if (child == 0) {
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("COLORTERM", "truecolor", 1);
    ::execl(program, program, static_cast<char*>(nullptr));
    std::perror("skdemo-startup: exec");
    std::_Exit(127);
  }

  std::string seen;
  bool answered = false;
  while (true) {
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    if (waited > kGiveUpMs) {
      std::fprintf(stderr, "skdemo-startup: no frame within %d ms\n", kGiveUpMs);
      break;
    }
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    char buf[65536];
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) {
      if (until_exit) {
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        finish(child, master);
        return us;
      }
      std::fprintf(stderr, "skdemo-startup: the program ended before its first frame: %s\n",
                   seen.c_str());
      break;
    }
    seen.append(buf, static_cast<std::size_t>(n));
    if (!answered && seen.find(kAttributesRequest) != std::string::npos) {
      write_all(master, kAttributesAnswer);
      answered = true;
    }
    if (seen.find(kFrameEnd) != std::string::npos) {
      const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      finish(child, master);
      return us;
    }
  }
  finish(child, master);
  return std::nullopt;
}

// Medians and extremes of several runs, or nothing when one failed.
struct Spread {
  double median, min, max;
};

std::optional<Spread> measure(const char* program, bool until_exit, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto us = one_run(program, until_exit);
    if (!us) return std::nullopt;
    times.push_back(*us);
  }
  std::sort(times.begin(), times.end());
  return Spread{times[times.size() / 2], times.front(), times.back()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: skdemo-startup PATH-TO-SKDEMO [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
  const auto demo = measure(argv[1], false, runs);
  const auto baseline = measure("/bin/true", true, runs);
  if (!demo || !baseline) return 1;
  std::printf("exec to first frame: median %.0f us, min %.0f us, max %.0f us (%d runs)\n",
              demo->median, demo->min, demo->max, runs);
  std::printf("/bin/true, exec to exit: median %.0f us, min %.0f us, max %.0f us (%d runs)\n",
              baseline->median, baseline->min, baseline->max, runs);
  return 0;
}
