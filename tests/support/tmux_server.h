// A tmux server of one test's own, with one pane: started on a socket of its own (tmux -L) so
// that tests running in parallel never share a server, with no user configuration, and killed
// when the object goes. Tests type at the pane with send-keys and read it with capture-pane.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace sk::test {

// What tmux tells about its pane besides the cells. Rows and columns count from 1.
struct PaneState {
  int cursor_row = 0, cursor_col = 0;
  bool cursor_shown = false;
  bool alternate_screen = false;
  int cols = 0, rows = 0;
};

// A key as send-keys takes it: a tmux key name (Enter, C-j, F10), or text typed literally.
struct TmuxKey {
  std::string name;
  bool literal = false;
};

class TmuxServer {
 public:
  // Where tmux is, from PATH; empty, with `error` saying what to do, when it is missing.
  static std::string locate(std::string& error);

  TmuxServer();
  ~TmuxServer();
  TmuxServer(const TmuxServer&) = delete;
  TmuxServer& operator=(const TmuxServer&) = delete;

  // Starts the server with one cols x rows pane running `shell_command`. `config` lines go
  // into the server's configuration (the pane stays when its program ends in any case).
  // Returns what went wrong, or empty.
  std::string start(const std::string& shell_command, const std::string& config_dir,
                    const std::vector<std::string>& config = {}, int cols = 80, int rows = 25);

  // A tmux command on this server, e.g. {"resize-window", "-x", "70"}.
  ChildResult command(const std::vector<std::string>& args) const;

  void send(const TmuxKey& key) const;
  void send_keys(const std::vector<std::string>& names) const;
  void type_text(const std::string& text) const { send({text, true}); }
  // The pane's cells with their colours and attributes as SGR sequences (capture-pane -e),
  // trailing blanks kept.
  std::string capture_sgr() const;
  // The pane's text alone.
  std::string capture_text() const;
  PaneState state() const;
  // Gives the window a new size, as a user dragging the terminal does.
  bool resize(int cols, int rows) const;

  // Polls the pane about every 20 ms until `done` holds or `timeout` has passed.
  static bool poll_until(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  // Until the pane's text contains `text`.
  bool wait_for_text(const std::string& text, std::chrono::milliseconds timeout) const;

 private:
  std::string tmux_;
  std::string socket_;
  bool started_ = false;
};

}  // namespace sk::test
