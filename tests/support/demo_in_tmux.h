// The real skdemo binary (or a test program) in a tmux pane, typed at one key-script token at a
// time as a user types, each screen it then waits on compared cell by cell, and the cursor
// too, with what a headless run of the same keys shows. The next key is typed only once the
// pane shows the screen the last one leads to, so no key is typed ahead and nothing depends on
// how fast a loaded machine runs the program.
#pragma once

#include <chrono>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/tmux_server.h"

namespace sk::test {

// How the keys a terminal cannot tell apart are typed.
enum class KeyStyle {
  StandIns,      // the chords docs/keys.md gives: Ctrl-J for Ctrl-Enter, Ctrl-] for Ctrl-Esc
  ExtendedKeys,  // the real keys, which tmux passes on with its extended-keys option
};

// The send-keys keys that type one key-script token; empty for a token no terminal types.
std::vector<TmuxKey> tmux_keys(std::string_view token, KeyStyle style);

// The tmux settings that docs/keys.md (at `keys_md`) gives users so that Ctrl-Enter and
// Ctrl-Esc arrive: its lines that start with "set ". Read from there, so that what users are
// told is what is tested.
std::vector<std::string> extended_keys_settings(const std::string& keys_md);

// A terminal to run in: TERM, COLORTERM (empty: unset) and how keys are typed.
struct TerminalKind {
  std::string name;
  std::string term;
  std::string colorterm;
  KeyStyle keys = KeyStyle::StandIns;
  // The pane's TMUX reaches the program; false: it is lost, as after sudo or ssh.
  bool tmux_variable = true;
};
inline void PrintTo(const TerminalKind& kind, std::ostream* os) { *os << kind.name; }

// The date both the pane's program and the headless runs take as today.
inline constexpr const char* kCourseDate = "1992-01-05";

// A shell command line that runs the POSIX shell `script` in a clean environment for the
// terminal kind: its own HOME, settings and state directories under `dir`, so that no user
// setting reaches the test.
std::string pane_command(const TempDir& dir, const TerminalKind& kind, const std::string& script);

// Script lines that run argv and write its exit status (128 + N after signal N) to the file
// "status" in `dir`. tmux's own record of a pane's exit status gets lost now and then, and the
// shell's does not.
std::string recorded_run(const TempDir& dir, const std::vector<std::string>& argv);
// The status that recorded_run wrote, or -1 while there is none.
int recorded_status(const TempDir& dir);

// The command line of a terminal run of the skdemo at `binary` on the course's date.
std::vector<std::string> demo_argv(const std::string& binary,
                                   const std::vector<std::string>& extra = {});

class DemoInTmux {
 public:
  static constexpr std::chrono::milliseconds kTimeout{15000};

  explicit DemoInTmux(KeyStyle style) : style_(style) {}

  // Starts the pane with `shell_command` and the extra tmux settings; what went wrong, or empty.
  // The program's exit status is looked for as recorded_run writes it in `dir`.
  std::string start(const TempDir& dir, const std::string& shell_command,
                    const std::vector<std::string>& settings = {});

  // Types one token, then waits until the pane shows what a headless run of every token so
  // far waits on (or, where that run ends, until the program has ended with its exit code).
  // Returns what differs when the pane never gets there, or empty.
  std::string type(const std::string& token);
  // Each token of a key script in turn; stops at the first difference.
  std::string type_all(std::string_view keys);
  // Waits for the screen of the keys typed so far, without typing.
  std::string wait_for_screen();

  const std::string& keys() const { return keys_; }
  const TmuxServer& tmux() const { return tmux_; }
  // What a headless run of `keys` waits on, as a screen dump; its exit code in `exit_code`.
  std::string headless_screen(const std::string& keys, int& exit_code);

 private:
  // Empty when the pane shows `dump` with its cursor; else what differs.
  std::string difference_from(const std::string& dump) const;

  KeyStyle style_;
  const TempDir* dir_ = nullptr;
  TmuxServer tmux_;
  std::string keys_;
  std::map<std::string, std::pair<std::string, int>> headless_;
};

}  // namespace sk::test
