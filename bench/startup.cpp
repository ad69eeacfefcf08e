// skdemo-startup: the wall time from starting skdemo on a terminal to its first complete
// frame, beside the same for skdemo-startup-reference, a minimal C program that sets raw mode,
// does the same keyboard query round trip and writes the same bytes, first frame included.
// Each runs on a pseudo-terminal of 80 x 25 (forkpty) with TERM=xterm-256color and
// COLORTERM=truecolor; the harness answers the device attributes request as a terminal would
// and stops the clock when the end of the first synchronized-output frame (CSI ? 2026 l)
// arrives, then ends the program. The clock starts before the fork, so the figure includes
// creating the process. The two are run in turn, so that both meet the machine as it is.
// Beside the time, the page faults of each run (the child's minor and major faults, from
// wait4) and, with --instructions, the instructions each runs to its first frame under
// valgrind's callgrind, one run each (their ending after the frame included, alike for both).
// Last, how often skdemo wakes while it sits idle on its first screen: the context switches
// of the process (from /proc) over a few seconds after the first frame, a second.
//   skdemo-startup PATH-TO-SKDEMO [RUNS] [--instructions]
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <tuple>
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

// Ends the child and reaps it; SIGTERM lets it give the terminal back first. Gives the page
// faults of its whole run.
long finish(pid_t child, int master, int give_up_seconds) {
  ::kill(child, SIGTERM);
  const auto deadline = Clock::now() + std::chrono::seconds(give_up_seconds);
  int status = 0;
  rusage usage{};
  while (::wait4(child, &status, WNOHANG, &usage) == 0) {
    char buf[4096];
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 10) > 0 && ::read(master, buf, sizeof buf) <= 0) p.revents = 0;
    if (Clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::wait4(child, &status, 0, &usage);
      break;
    }
  }
  ::close(master);
  return usage.ru_minflt + usage.ru_majflt;
}

struct Run {
  double us = 0;       // to the end of the first frame
  std::string output;  // what the program wrote up to then
  long page_faults = 0;
  double idle_wakeups = 0;         // a second, with idle_seconds
  double cpu_us = 0, wait_us = 0;  // on a processor, and waiting for one, to the first frame
};

// The time a process has run on a processor and waited in a run queue for one, in
// microseconds, from /proc: exact to the nanosecond, where the wall time is not.
std::pair<double, double> scheduled_times(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  double ran = 0, waited = 0;
  in >> ran >> waited;
  return {ran / 1000, waited / 1000};
}

// The context switches of a process so far, voluntary and not.
long context_switches(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  long total = 0;
  for (std::string line; std::getline(in, line);)
    if (line.find("ctxt_switches:") != std::string::npos)
      total += std::atol(line.c_str() + line.find(':') + 1);
  return total;
}

// Reads and drops what the program writes for `seconds`, so that it never waits on a full
// terminal, and gives its wake-ups a second meanwhile.
double idle_wakeups(pid_t child, int master, int seconds) {
  const long before = context_switches(child);
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < end) {
    pollfd p{master, POLLIN, 0};
    char buf[4096];
    if (::poll(&p, 1, 100) > 0 && ::read(master, buf, sizeof buf) <= 0) break;
  }
  return static_cast<double>(context_switches(child) - before) / seconds;
}

// One run of argv; nothing, with the reason on stderr, when no frame came. A run under
// valgrind is given more time.
std::optional<Run> one_run(const std::vector<std::string>& argv, int give_up_ms = kGiveUpMs,
                           int idle_seconds = 0) {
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
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    std::perror("skdemo-startup: exec");
    std::_Exit(127);
  }

  Run run;
  bool answered = false;
  while (true) {
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    if (waited > give_up_ms) {
      std::fprintf(stderr, "skdemo-startup: %s: no frame within %d ms\n", argv[0].c_str(),
                   give_up_ms);
      break;
    }
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    char buf[65536];
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) {
      std::fprintf(stderr, "skdemo-startup: %s ended before its first frame\n", argv[0].c_str());
      break;
    }
    run.output.append(buf, static_cast<std::size_t>(n));
    if (!answered && run.output.find(kAttributesRequest) != std::string::npos) {
      write_all(master, kAttributesAnswer);
      answered = true;
    }
    if (const std::size_t end = run.output.find(kFrameEnd); end != std::string::npos) {
      run.us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      run.output.resize(end + kFrameEnd.size());
      std::tie(run.cpu_us, run.wait_us) = scheduled_times(child);
      if (idle_seconds > 0) run.idle_wakeups = idle_wakeups(child, master, idle_seconds);
      run.page_faults = finish(child, master, give_up_ms / 1000 + 2);
      return run;
    }
  }
  finish(child, master, give_up_ms / 1000 + 2);
  return std::nullopt;
}

// The instructions of one run of argv under callgrind, or 0 when it could not be measured.
long long instructions(const std::vector<std::string>& argv, const std::string& out_file) {
  std::vector<std::string> traced = {"/usr/bin/valgrind", "--tool=callgrind", "--quiet",
                                     "--callgrind-out-file=" + out_file};
  traced.insert(traced.end(), argv.begin(), argv.end());
  if (!one_run(traced, 30000)) return 0;
  std::ifstream in(out_file);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("summary: ", 0) == 0 || line.rfind("totals: ", 0) == 0)
      return std::atoll(line.c_str() + line.find(' ') + 1);
  std::fprintf(stderr, "skdemo-startup: no instruction count in %s\n", out_file.c_str());
  return 0;
}

struct Spread {
  double median, min, max;
};

Spread spread(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return Spread{times[times.size() / 2], times.front(), times.back()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: skdemo-startup PATH-TO-SKDEMO [RUNS] [--instructions]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
  const bool count_instructions = argc > 3 && std::string_view(argv[3]) == "--instructions";
  const std::string demo = argv[1];
  const std::string reference =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "skdemo-startup-reference")
          .string();

  // What skdemo writes before its query (the query included) and after the answer.
  const std::optional<Run> first = one_run({demo});
  if (!first) return 1;
  const std::size_t query = first->output.find(kAttributesRequest);
  if (query == std::string::npos) {
    std::fprintf(stderr, "skdemo-startup: skdemo asked nothing of the terminal\n");
    return 1;
  }
  const std::size_t cut = query + kAttributesRequest.size();
  const std::vector<std::string> reference_argv = {reference, first->output.substr(0, cut),
                                                   first->output.substr(cut)};

  std::vector<double> demo_times, reference_times, demo_faults, reference_faults, demo_cpu,
      reference_cpu, demo_wait, reference_wait;
  for (int i = 0; i < runs; ++i) {
    const auto d = one_run({demo});
    const auto r = one_run(reference_argv);
    if (!d || !r) return 1;
    if (r->output != first->output) {
      std::fprintf(stderr, "skdemo-startup: the reference wrote other bytes than skdemo\n");
      return 1;
    }
    demo_times.push_back(d->us);
    reference_times.push_back(r->us);
    demo_faults.push_back(static_cast<double>(d->page_faults));
    demo_cpu.push_back(d->cpu_us);
    reference_cpu.push_back(r->cpu_us);
    demo_wait.push_back(d->wait_us);
    reference_wait.push_back(r->wait_us);
    reference_faults.push_back(static_cast<double>(r->page_faults));
  }
  const Spread d = spread(demo_times), r = spread(reference_times);
  const double df = spread(demo_faults).median, rf = spread(reference_faults).median;
  std::printf(
      "exec to first frame: median %.0f us, min %.0f us, max %.0f us (%d runs, %zu bytes)\n",
      d.median, d.min, d.max, runs, first->output.size());
  std::printf("reference in C, the same bytes: median %.0f us, min %.0f us, max %.0f us\n",
              r.median, r.min, r.max);
  std::printf("skdemo / reference: %.2f\n", d.median / r.median);
  const double dc = spread(demo_cpu).median, rc = spread(reference_cpu).median;
  std::printf(
      "on a processor to the first frame: skdemo median %.0f us, reference %.0f us, skdemo / "
      "reference: %.2f (waiting for one: %.0f / %.0f us)\n",
      dc, rc, dc / rc, spread(demo_wait).median, spread(reference_wait).median);
  std::printf("page faults: skdemo median %.0f, reference %.0f, skdemo / reference: %.2f\n", df, rf,
              df / rf);
  constexpr int kIdleSeconds = 5;
  if (const auto idle = one_run({demo}, kGiveUpMs, kIdleSeconds))
    std::printf("idle on the first screen: %.1f wake-ups a second (%d s)\n", idle->idle_wakeups,
                kIdleSeconds);
  if (count_instructions) {
    const std::string dir = std::filesystem::temp_directory_path().string();
    const long long di = instructions({demo}, dir + "/skdemo-startup.demo.callgrind");
    const long long ri = instructions(reference_argv, dir + "/skdemo-startup.ref.callgrind");
    if (di == 0 || ri == 0) return 1;
    std::printf("instructions: skdemo %lld, reference %lld, skdemo / reference: %.2f\n", di, ri,
                static_cast<double>(di) / static_cast<double>(ri));
  }
  return 0;
}
