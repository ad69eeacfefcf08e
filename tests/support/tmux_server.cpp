/*
 * Drives a private tmux server by running the tmux client once per operation, each time with this
 * object's socket name. start finds the binary, writes a configuration file and opens a detached
 * session; until it has succeeded the other operations have no server to talk to. Sending,
 * capturing and resizing all pass through command, and waiting is done by repeating a capture
 * until it shows what is wanted.
 */
#include "tests/support/tmux_server.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace sk::test {

std::string TmuxServer::locate(std::string& error) {
  const char* path = std::getenv("PATH");
  std::string found = find_in_path("tmux", path ? path : "");
  if (found.empty())
    error = "tmux is not on PATH; the terminal tests need it: run scripts/install-deps test";
  return found;
}

TmuxServer::TmuxServer() {
  static std::atomic<int> counter{0};
  // The pid separates test processes and the counter separates servers within one: the second
  // server of process 4200 gets skdemo-test-4200-1.
  socket_ = "skdemo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

TmuxServer::~TmuxServer() {
  if (!started_) return;
  // Asked before kill-server, because afterwards no server is left to tell the path.
  const std::string socket = command({"display-message", "-p", "#{socket_path}"}).output;
  command({"kill-server"});
  // tmux leaves the socket file behind; a test run makes hundreds of them.
  if (!socket.empty() && socket.back() == '\n')
    ::unlink(socket.substr(0, socket.size() - 1).c_str());
}

std::string TmuxServer::start(const std::string& shell_command, const std::string& config_dir,
                              const std::vector<std::string>& config, int cols, int rows) {
  std::string error;
  tmux_ = locate(error);
  if (tmux_.empty()) return error;
  const std::string conf = config_dir + "/tmux.conf";
  {
    // The enclosing block closes the stream, so the whole configuration is on disk before tmux
    // reads it.
    std::ofstream out(conf);
    out << "set -g remain-on-exit on\n";
    for (const std::string& line : config) out << line << '\n';
    if (!out) return "cannot write " + conf;
  }
  const ChildResult r = run_child({tmux_, "-L", socket_, "-f", conf, "new-session", "-d", "-x",
                                   std::to_string(cols), "-y", std::to_string(rows), shell_command},
                                  true);
  // Set even when new-session exits with an error, so the destructor still tries to kill whatever
  // server came up.
  started_ = r.started;
  if (!r.started || r.exit_code != 0) return "tmux new-session failed: " + r.output;
  return {};
}

ChildResult TmuxServer::command(const std::vector<std::string>& args) const {
  std::vector<std::string> argv = {tmux_, "-L", socket_};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_child(argv, true);
}

void TmuxServer::send(const TmuxKey& key) const {
  // -l types the name as characters, so "Enter" becomes five letters rather than the key, and --
  // lets the text begin with a dash.
  if (key.literal)
    command({"send-keys", "-l", "--", key.name});
  else
    command({"send-keys", key.name});
}

void TmuxServer::send_keys(const std::vector<std::string>& names) const {
  for (const std::string& name : names) send({name, false});
}

std::string TmuxServer::capture_sgr() const {
  return command({"capture-pane", "-p", "-e", "-N"}).output;
}

std::string TmuxServer::capture_text() const {
  return command({"capture-pane", "-p", "-N"}).output;
}

PaneState TmuxServer::state() const {
  const ChildResult r = command(
      {"display-message", "-p",
       "#{cursor_y} #{cursor_x} #{cursor_flag} #{alternate_on} #{pane_width} #{pane_height}"});
  PaneState s;
  std::istringstream in(r.output);
  int shown = 0, alternate = 0;
  in >> s.cursor_row >> s.cursor_col >> shown >> alternate >> s.cols >> s.rows;
  // tmux counts from 0, so its top left "0 0" becomes row 1, column 1. Empty output gives 1, 1 as
  // well, but with a size of 0 x 0.
  ++s.cursor_row;
  ++s.cursor_col;
  s.cursor_shown = shown != 0;
  s.alternate_screen = alternate != 0;
  return s;
}

bool TmuxServer::resize(int cols, int rows) const {
  return command({"resize-window", "-x", std::to_string(cols), "-y", std::to_string(rows)})
             .exit_code == 0;
}

bool TmuxServer::poll_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Tested again after each sleep and before the deadline, so a condition that comes true during
    // the last sleep still counts.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool TmuxServer::wait_for_text(const std::string& text, std::chrono::milliseconds timeout) const {
  return poll_until([&] { return capture_text().find(text) != std::string::npos; }, timeout);
}

}  // namespace sk::test
