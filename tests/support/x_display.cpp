/*
 * Runs a private Xvfb server, starts programs on it, drives them with command-line tools and turns
 * screen grabs into pixels a test can compare. start() must succeed first: it learns the display
 * number through a pipe and puts it both in name_, which spawn() hands to its programs, and in the
 * test's own DISPLAY, which the outside tools rely on. Process ids are kept in server_ and
 * programs_ so that the destructor can end and reap them. Failures come back as a message, -1,
 * false or an empty value, not as exceptions of this code's own.
 */
#include "tests/support/x_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "tests/support/child_process.h"

extern char** environ;

namespace sk::test {
namespace {

// The pointers borrow from `strings`, which must outlive the result and stay unchanged. The
// closing null is what the spawn calls need to find the end of the list.
std::vector<char*> c_strings(const std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (const std::string& s : strings) out.push_back(const_cast<char*>(s.c_str()));
  out.push_back(nullptr);
  return out;
}

// Asks politely, then polls 100 times at 20 ms, about 2 seconds, before SIGKILL. The guard
// matters: kill() takes 0 as the caller's own group and -1 as every process it may signal.
void end_process(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
    ::usleep(20000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

}  // namespace

std::string describe(const Rgb& c) {
  char text[32];
  std::snprintf(text, sizeof text, "(%d,%d,%d)", c.r, c.g, c.b);
  return text;
}

Screenshot Screenshot::from_ppm(const std::string& bytes) {
  Screenshot s;
  std::istringstream in(bytes);
  std::string magic;
  int w = 0, h = 0, max = 0;
  in >> magic >> w >> h >> max;
  // A failed extraction leaves its number at 0, so a header with a comment line also ends here.
  if (magic != "P6" || w <= 0 || h <= 0 || max != 255) return s;
  in.get();  // the one white-space byte before the pixels
  const auto start = static_cast<std::size_t>(in.tellg());
  const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3;
  // For "P6\n2 1\n255\n" the pixels start at byte 11 and take 2 * 1 * 3 = 6, so 17 bytes are
  // needed; further bytes are dropped.
  if (bytes.size() < start + size) return s;
  s.width_ = w;
  s.height_ = h;
  s.pixels_ = bytes.substr(start, size);
  return s;
}

std::string Screenshot::to_ppm() const {
  return "P6\n" + std::to_string(width_) + " " + std::to_string(height_) + "\n255\n" + pixels_;
}

Rgb Screenshot::at(int x, int y) const {
  // Outside the picture everything reads as black, so area() keeps its full length there.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  // In a picture 80 wide, (2, 1) starts at byte (80 + 2) * 3 = 246.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                         static_cast<std::size_t>(x)) *
                        3;
  return {static_cast<std::uint8_t>(pixels_[i]), static_cast<std::uint8_t>(pixels_[i + 1]),
          static_cast<std::uint8_t>(pixels_[i + 2])};
}

std::string Screenshot::area(int x, int y, int w, int h) const {
  std::string out;
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col) {
      const Rgb c = at(col, row);
      out += static_cast<char>(c.r);
      out += static_cast<char>(c.g);
      out += static_cast<char>(c.b);
    }
  return out;
}

XDisplay::~XDisplay() {
  // Programs go before the server, so they are not cut off from a display still in use.
  for (pid_t p : programs_) end_process(p);
  end_process(server_);
}

std::string XDisplay::start(int width, int height) {
  // Xvfb picks a free display number itself and writes it to the pipe once it is ready.
  int ready[2];
  if (::pipe(ready) != 0) return std::string("pipe: ") + std::strerror(errno);
  const std::vector<std::string> argv = {
      "Xvfb",      "-displayfd", std::to_string(ready[1]),
      "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
      "-nolisten", "tcp"};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // Xvfb inherits the write end under the same descriptor number that argv names. The parent
  // closes its own copy, so the read below sees end of file if Xvfb dies early.
  posix_spawn_file_actions_addclose(&actions, ready[0]);
  auto args = c_strings(argv);
  const int rc = ::posix_spawnp(&server_, "Xvfb", &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ready[1]);
  if (rc != 0) {
    ::close(ready[0]);
    // Nothing was started, so the destructor must find no process here.
    server_ = -1;
    return std::string("Xvfb: ") + std::strerror(rc);
  }
  std::string number;
  pollfd p{ready[0], POLLIN, 0};
  char c = 0;
  while (::poll(&p, 1, 20000) > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(ready[0]);
  // server_ stays set, so the destructor still ends an Xvfb that never reported.
  if (number.empty()) return "Xvfb did not start";
  name_ = ":" + number;
  ::setenv("DISPLAY", name_.c_str(), 1);  // for xdotool and import
  return {};
}

pid_t XDisplay::spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                      const std::string& log) {
  const char* path = std::getenv("PATH");
  // The program gets only these variables and `env`, not the rest of the test's environment.
  std::vector<std::string> vars = {"DISPLAY=" + name_,
                                   "PATH=" + std::string(path ? path : "/usr/bin:/bin")};
  vars.insert(vars.end(), env.begin(), env.end());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Actions run in order: standard output must already be the log when it is duplicated.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  auto args = c_strings(argv);
  auto envp = c_strings(vars);
  // A process group of its own, so that it and what it starts can be told apart from the test.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = -1;
  const int rc = ::posix_spawnp(&pid, args[0], &actions, &attr, args.data(), envp.data());
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  programs_.push_back(pid);
  return pid;
}

Screenshot XDisplay::screenshot() const {
  const ChildResult r = run_child({"import", "-silent", "-window", "root", "-depth", "8", "ppm:-"});
  return Screenshot::from_ppm(r.output);
}

bool XDisplay::xdotool(const std::vector<std::string>& args) const {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  const ChildResult r = run_child(argv, true);
  return r.started && r.exit_code == 0;
}

std::string XDisplay::find_window(const std::string& window_class,
                                  std::chrono::seconds timeout) const {
  // xdotool's --sync waits without limit, so timeout(1) ends it with a failing exit code; 0
  // seconds would mean no limit.
  const ChildResult r = run_child({"timeout", std::to_string(timeout.count()), "xdotool", "search",
                                   "--sync", "--onlyvisible", "--class", window_class});
  if (!r.started || r.exit_code != 0) return {};
  return r.output.substr(0, r.output.find('\n'));
}

}  // namespace sk::test
