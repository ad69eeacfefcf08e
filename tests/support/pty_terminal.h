// A program run on a pseudo-terminal of its own, with the test playing the terminal: it reads
// everything the program writes, answers the start-up queries the way the terminal in question
// would, types at it and resizes it. Tests hand the output on to a terminal model to see it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk::test {

// How the played terminal answers each query; an empty answer is none (the terminal ignores
// that query). Every terminal answers the attributes request.
struct TerminalAnswers {
  std::string version;  // to CSI > q, e.g. "\x1bP>|XTerm(379)\x1b\\"
  std::string setting;  // to the SGR setting request DCS $ q m ST
  std::string attributes = "\x1b[?62;22c";
  // The window's size at the start, and whether the terminal grants a request for another
  // (CSI 8 ; rows ; cols t) by resizing at once.
  int cols = 80, rows = 25;
  bool grants_resize = false;
  std::string scroll_region = {};  // to DCS $ q r ST, e.g. "\x1bP1$r5;10r\x1b\\"
  std::string insert_mode = {};    // to CSI 4 $ p, e.g. "\x1b[4;1$y"
};

class PtyTerminal {
 public:
  PtyTerminal() = default;
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;
  ~PtyTerminal();

  // Runs argv on a pseudo-terminal of the answers' size with exactly `env` as its environment.
  // Returns what went wrong, or empty.
  std::string start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                    TerminalAnswers answers);
  // Each piece of output goes to `sink` as well, as it arrives.
  void on_output(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }

  void type(std::string_view bytes) const;
  void resize(int cols, int rows) const;
  void signal(int sig) const;
  // Plays the terminal until `done` holds (checked after each read and at least every 10 ms)
  // or `timeout` has passed; whether it held.
  bool play_until(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  // Plays the terminal for `time`, whatever happens.
  void play_for(std::chrono::milliseconds time);
  // Plays until the program has ended; its exit status (128 + N after signal N), or none when
  // it is still running after `timeout`.
  std::optional<int> wait_exit(std::chrono::milliseconds timeout);

  const std::string& output() const { return output_; }

 private:
  void read_once(int timeout_ms);
  void answer_queries();

  pid_t pid_ = -1;
  int master_ = -1;
  bool reaped_ = false;
  int status_ = -1;
  TerminalAnswers answers_;
  std::size_t scanned_ = 0;          // output before this has been answered
  std::size_t resizes_scanned_ = 0;  // and before this, searched for resize requests
  std::string output_;
  std::function<void(std::string_view)> sink_;
};

// The environment of a test run: PATH, HOME and the settings directory under `home`, so that
// no user setting reaches the program, then `more` ("TERM=xterm", "LC_ALL=C").
std::vector<std::string> clean_environment(const std::string& home,
                                           const std::vector<std::string>& more);

}  // namespace sk::test
