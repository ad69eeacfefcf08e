/*
 * Plays a key script against a program in a tmux pane and checks each step against a headless run.
 * A token is turned into tmux keys, sent to the pane and added to the script typed so far; that
 * whole script is then run headless from the start, and the pane is polled until it agrees. While
 * the headless run still waits for a key, screen and cursor are compared; once it has ended, the
 * exit status that the pane's shell wrote to a file is. The pane must be started first, since that
 * sets the directory where the status is looked for.
 */
#include "tests/support/demo_in_tmux.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/captured_screen.h"
#include "tests/support/headless.h"

namespace sk::test {

// Fixed names are tried first, then the chords that depend on the style, then patterns. A token
// that fits none gives an empty list.
std::vector<TmuxKey> tmux_keys(std::string_view token, KeyStyle style) {
  const bool extended = style == KeyStyle::ExtendedKeys;
  struct Name {
    std::string_view token, key;
  };
  static constexpr Name kNames[] = {
      {"Enter", "Enter"},      {"Esc", "Escape"},  {"Tab", "Tab"},   {"Shift-Tab", "BTab"},
      {"Backspace", "BSpace"}, {"Space", "Space"}, {"Up", "Up"},     {"Down", "Down"},
      {"Left", "Left"},        {"Right", "Right"}, {"Home", "Home"}, {"End", "End"},
      {"PgUp", "PPage"},       {"PgDn", "NPage"},  {"Ins", "IC"},    {"Del", "DC"},
      {"Ctrl-Break", "C-c"},
  };
  for (const Name& n : kNames)
    if (token == n.token) return {{std::string(n.key)}};
  if (token == "Ctrl-Enter") return {{extended ? "C-Enter" : "C-j"}};
  if (token == "Ctrl-Esc") return {{extended ? "C-Escape" : "C-]"}};
  if (token == "Shift-Esc") return {{extended ? "S-Escape" : "C-\\"}};
  // Takes "F5" and "F12" as they stand. A lone "F" is too short for this and is typed as a plain
  // letter below.
  if (token.size() >= 2 && token.size() <= 3 && token[0] == 'F' &&
      std::isdigit(static_cast<unsigned char>(token[1])))
    return {{std::string(token)}};
  // "Ctrl-C" is six characters long and becomes "C-c".
  if (token.size() == 6 && token.substr(0, 5) == "Ctrl-" &&
      std::isalpha(static_cast<unsigned char>(token[5])))
    return {{std::string("C-") +
             static_cast<char>(std::tolower(static_cast<unsigned char>(token[5])))}};
  // The cast matters: isprint is undefined for a negative char. A multi-byte UTF-8 character is
  // longer than 1 and so is not typed.
  if (token.size() == 1 && std::isprint(static_cast<unsigned char>(token[0])))
    return {{std::string(token), true}};
  return {};
}

// A file that cannot be opened gives an empty list, as the first getline already fails.
std::vector<std::string> extended_keys_settings(const std::string& keys_md) {
  std::ifstream in(keys_md);
  std::vector<std::string> settings;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t start = line.find_first_not_of(' ');
    // A blank line has no start, and compare would throw on npos, so that is tested first. The
    // space in "set " keeps out words that merely begin with set.
    if (start != std::string::npos && line.compare(start, 4, "set ") == 0)
      settings.push_back(line.substr(start));
  }
  return settings;
}

// The result passes through two shells. The pane's shell expands TMUX and strips one level of
// quotes; the inner sh then reads the script, whose own quoting has survived because it was quoted
// again as a whole.
std::string pane_command(const TempDir& dir, const TerminalKind& kind, const std::string& script) {
  const char* path = std::getenv("PATH");
  std::vector<std::string> env = {
      "PATH=" + std::string(path ? path : "/usr/bin:/bin"),
      "HOME=" + dir.path().string(),
      "XDG_CONFIG_HOME=" + dir.file("config"),
      "XDG_STATE_HOME=" + dir.file("state"),
      "LANG=C.UTF-8",
      "TERM=" + kind.term,
  };
  if (!kind.colorterm.empty()) env.push_back("COLORTERM=" + kind.colorterm);
  // The pane's own TMUX stays, as in any tmux session: it tells the program that tmux, not
  // the terminal TERM names, reads what it writes.
  std::string command = kind.tmux_variable ? "exec env -i TMUX=\"$TMUX\"" : "exec env -i";
  for (const std::string& e : env) command += ' ' + shell_quote(e);
  return command + " sh -c " + shell_quote(script);
}

// The trap runs a no-op instead of ignoring INT: an ignored signal would be inherited by the
// program, while a trapped one is back at its default there.
std::string recorded_run(const TempDir& dir, const std::vector<std::string>& argv) {
  // Ctrl-C reaches the whole foreground group; the shell must outlive it to write the status.
  std::string script = "trap : INT\n";
  for (const std::string& a : argv) script += shell_quote(a) + ' ';
  // The status is written under another name and then renamed, so that a poll never reads a file
  // that exists but is still empty.
  return script + "\necho $? > " + shell_quote(dir.file("status.new")) + " && mv " +
         shell_quote(dir.file("status.new")) + ' ' + shell_quote(dir.file("status")) + '\n';
}

int recorded_status(const TempDir& dir) {
  const std::string text = read_file(dir.file("status"));
  return text.empty() ? -1 : std::stoi(text);
}

std::vector<std::string> demo_argv(const std::string& binary,
                                   const std::vector<std::string>& extra) {
  std::vector<std::string> argv = {binary, "--date", kCourseDate};
  argv.insert(argv.end(), extra.begin(), extra.end());
  return argv;
}

// Only a pointer to the directory is kept, so it must outlive this object's waits.
std::string DemoInTmux::start(const TempDir& dir, const std::string& shell_command,
                              const std::vector<std::string>& settings) {
  dir_ = &dir;
  return tmux_.start(shell_command, dir.path().string(), settings);
}

// Every run starts from the first key, so results are kept by key script: asking again for the
// same keys costs a lookup.
std::string DemoInTmux::headless_screen(const std::string& keys, int& exit_code) {
  auto found = headless_.find(keys);
  if (found == headless_.end()) {
    const HeadlessRun run = run_headless(keys);
    found = headless_.emplace(keys, std::pair{run.final_screen, run.exit_code}).first;
  }
  exit_code = found->second.second;
  return found->second.first;
}

std::string DemoInTmux::difference_from(const std::string& dump) const {
  const ScreenView want(dump);
  const CapturedScreen got(tmux_.capture_sgr());
  std::string diff = screen_difference(want, got);
  const PaneState pane = tmux_.state();
  std::istringstream cursor(want.cursor_line());
  std::string word, shape;
  int row = 0, col = 0;
  // The cursor line holds a word, the row, the column and the shape. Any shape but "normal" counts
  // as hidden.
  cursor >> word >> row >> col >> shape;
  const bool shown = shape == "normal";
  // Visibility is compared first; the position counts only when both cursors are shown.
  if (pane.cursor_shown != shown) {
    diff += std::string("cursor ") + (pane.cursor_shown ? "shown" : "hidden") + ", want " + shape +
            "\n";
  } else if (shown && (pane.cursor_row != row || pane.cursor_col != col)) {
    diff += "cursor at " + std::to_string(pane.cursor_row) + "," + std::to_string(pane.cursor_col) +
            ", want " + std::to_string(row) + "," + std::to_string(col) + "\n";
  }
  return diff;
}

std::string DemoInTmux::wait_for_screen() {
  int exit_code = 0;
  const std::string dump = headless_screen(keys_, exit_code);
  std::string diff;
  // Exit code 3 is taken to mean that the headless run still waits for a key; any other code is
  // the one the pane must end with.
  if (exit_code != 3) {
    // The headless run ended here: the program in the pane must end the same way.
    int status = -1;
    // The poll stores what it reads in status, where -1 means not yet and 0 already counts as
    // ended.
    const bool ended =
        TmuxServer::poll_until([&] { return (status = recorded_status(*dir_)) >= 0; }, kTimeout);
    if (!ended)
      return "after \"" + keys_ + "\" the program should have ended with " +
             std::to_string(exit_code) + "\n";
    if (status != exit_code)
      return "after \"" + keys_ + "\" the program ended with " + std::to_string(status) +
             ", want " + std::to_string(exit_code) + "\n";
    return {};
  }
  // Each poll overwrites diff, so after a timeout it holds the last difference seen.
  const bool same =
      TmuxServer::poll_until([&] { return (diff = difference_from(dump)).empty(); }, kTimeout);
  if (same) return {};
  return "after \"" + keys_ + "\" the terminal does not show the headless screen:\n" + diff;
}

std::string DemoInTmux::type(const std::string& token) {
  const std::vector<TmuxKey> keys = tmux_keys(token, style_);
  if (keys.empty()) return "no way to type \"" + token + "\" in a terminal\n";
  int exit_code = 0;
  // Taken before the token joins keys_, to tell below whether the token changed the screen.
  const std::string before = headless_screen(keys_, exit_code);
  for (const TmuxKey& k : keys) tmux_.send(k);
  keys_ += keys_.empty() ? token : " " + token;
  std::string diff = wait_for_screen();
  // A lone ESC is only taken as Esc after a quiet while. When the screen shows no sign of it
  // yet, the next key must not follow too soon, or the two would read as one Alt key.
  if (diff.empty() && token == "Esc" && headless_screen(keys_, exit_code) == before)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return diff;
}

std::string DemoInTmux::type_all(std::string_view keys) {
  std::istringstream in{std::string(keys)};
  std::string token;
  while (in >> token) {
    std::string diff = type(token);
    if (!diff.empty()) return diff;
  }
  return {};
}

}  // namespace sk::test
