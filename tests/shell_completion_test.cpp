// The completions for bash and zsh as the build makes them, run in the shells themselves: what
// they offer after each option, that every key name they offer is one the key script takes, and
// that their options are the ones skdemo --help lists. Bash's completion function is called
// directly for the table of cases; both shells are also typed at in tmux, as a user would. The
// completions ask the program they complete for its names, so the shells find the build's
// program first on PATH.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "scripted/key_script.h"
#include "tests/support/child_process.h"
#include "tests/support/long_options.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_server.h"

namespace sk::test {
namespace {

using ::testing::HasSubstr;
using Words = std::vector<std::string>;

const std::string kBashCompletion = SKDEMO_BUILD_DIR "/completions/skdemo";
const std::string kZshCompletionDir = SKDEMO_BUILD_DIR "/completions";
const std::string kProgramDir = std::filesystem::path(SKDEMO_BINARY).parent_path().string();

Words lines_of(const std::string& text) {
  Words out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// What bash's completion offers for the command line `words`, the last word being completed;
// sorted.
Words bash_offers(const Words& words) {
  Words argv = {"bash",
                "--norc",
                "--noprofile",
                "-c",
                R"(source "$1" || exit 1; shift
                   COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _skdemo
                   ((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}")",
                "bash",
                kBashCompletion};
  argv.insert(argv.end(), words.begin(), words.end());
  const ChildResult r = run_child(argv, true);
  EXPECT_EQ(r.exit_code, 0) << r.output;
  Words offered = lines_of(r.output);
  std::sort(offered.begin(), offered.end());
  return offered;
}

std::set<std::string> help_options() {
  const ChildResult help = run_child({SKDEMO_BINARY, "--help"});
  EXPECT_EQ(help.exit_code, 0);
  return long_options_in(help.output);
}

TEST(BashCompletion, OffersWhatEachPlaceTakes) {
  const TempDir dir("completion");
  std::filesystem::create_directory(dir.file("keys"));
  std::ofstream(dir.file("keys.txt")) << "Enter\n";
  std::ofstream(dir.file("other.txt")) << "Esc\n";
  const std::string d = dir.path().string() + "/";
  const struct {
    Words words;
    Words offered;
  } cases[] = {
      {{"--dump-definition", "M"}, {"MAIN"}},
      {{"--dump-definition", "showp"}, {"SHOWP2"}},
      {{"--keys", "Ctrl-E"}, {"Ctrl-E", "Ctrl-End", "Ctrl-Enter", "Ctrl-Esc"}},
      {{"--keys", "ctrl-alt-d"}, {"ctrl-alt-D", "ctrl-alt-Del", "ctrl-alt-Down"}},
      // The break notification, which is not a key of the keyboard.
      {{"--keys", "Ctrl-B"}, {"Ctrl-B", "Ctrl-Backspace", "Ctrl-Break"}},
      // Readline replaces what follows the opening quote; the earlier keys stay.
      {{"--keys", "\"Enter Do"}, {"Enter Down"}},
      {{"--keys", "I"}, {"Idle:", "Ins"}},
      {{"--keys", "Sh"}, {"Shift-"}},
      // Only Ctrl-PrtSc is a keystroke, and Alt with a keypad digit is none.
      {{"--keys", "Pr"}, {}},
      {{"--keys", "Ctrl-Pr"}, {"Ctrl-PrtSc"}},
      {{"--keys", "Alt-Kp"}, {"Alt-Kp*", "Alt-Kp+", "Alt-Kp-", "Alt-Kp/", "Alt-KpEnter"}},
      {{"--sound", ""}, {"off", "on"}},
      {{"--date", ""}, {}},
      {{"--blank-ticks", "1"}, {}},
      {{"--scr"}, {"--screen", "--screens"}},
      {{"--keys-file", d + "k"}, {d + "keys", d + "keys.txt"}},
      {{"--screens", d}, {d + "keys"}},
      {{"--keys", "Enter", "--html", d + "o"}, {d + "other.txt"}},
  };
  for (const auto& c : cases) {
    Words line = {SKDEMO_BINARY};
    line.insert(line.end(), c.words.begin(), c.words.end());
    SCOPED_TRACE(::testing::PrintToString(line));
    EXPECT_EQ(bash_offers(line), c.offered);
  }
}

// Whatever is offered after --keys, with or without modifiers before it, the key script takes.
TEST(BashCompletion, EveryKeyNameOfferedIsOneTheKeyScriptTakes) {
  for (const std::string held : {"", "Shift-", "Ctrl-", "Alt-", "Shift-Ctrl-", "Shift-Alt-",
                                 "Ctrl-Alt-", "Shift-Ctrl-Alt-"}) {
    SCOPED_TRACE(held);
    const Words offered = bash_offers({SKDEMO_BINARY, "--keys", held});
    EXPECT_GT(offered.size(), 30u);
    for (std::string word : offered) {
      if (word.ends_with('-')) continue;  // a modifier, to go on with
      if (word == "Idle:") word += "18";
      EXPECT_TRUE(parse_key_token(word).step.has_value()) << word;
    }
  }
}

TEST(BashCompletion, OffersTheOptionsOfHelp) {
  const Words offered = bash_offers({SKDEMO_BINARY, ""});
  EXPECT_EQ(
      option_differences(help_options(), {offered.begin(), offered.end()}, "the bash completion"),
      "");
}

// A shell in a tmux pane, with the completion loaded, typed at.
class ShellPane {
 public:
  // Starts `shell`, reading `rc` (written to a file of its own) at start.
  std::string start(const std::string& shell_command, const std::string& rc_name,
                    const std::string& rc) {
    std::ofstream(dir_.file(rc_name)) << rc;
    const std::string error =
        tmux_.start("cd " + shell_quote(dir_.path().string()) + " && " + shell_command,
                    dir_.path().string(), {}, 100, 50);
    if (!error.empty()) return error;
    if (!tmux_.wait_for_text("ready>", std::chrono::seconds(10)))
      return "the shell did not start:\n" + tmux_.capture_text();
    return {};
  }
  // Types `line` and Tab, then waits for `expected` to show; the pane's text.
  std::string complete(const std::string& line, const std::string& expected) {
    tmux_.send_keys({"C-u", "C-l"});
    tmux_.type_text(line);
    tmux_.send_keys({"Tab"});
    tmux_.wait_for_text(expected, std::chrono::seconds(5));
    return tmux_.capture_text();
  }

 private:
  TempDir dir_{"shell"};
  TmuxServer tmux_;
};

TEST(BashCompletion, CompletesInAnInteractiveShell) {
  ShellPane bash;
  const std::string error = bash.start("bash --noprofile --rcfile bashrc -i", "bashrc",
                                       "PATH=" + shell_quote(kProgramDir) + ":$PATH\nsource " +
                                           shell_quote(kBashCompletion) + "\nPS1='ready> '\n");
  ASSERT_EQ(error, "");
  EXPECT_THAT(bash.complete("skdemo --dump-definition M", "MAIN"),
              HasSubstr("--dump-definition MAIN"));
  EXPECT_THAT(bash.complete("skdemo --keys \"Enter Ctrl-Alt-De", "Del"),
              HasSubstr("\"Enter Ctrl-Alt-Del"));
}

class ZshCompletion : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string zsh = find_in_path("zsh", std::getenv("PATH") ? std::getenv("PATH") : "");
    ASSERT_NE(zsh, "") << "zsh is not on PATH; run scripts/install-deps test";
    const std::string error = zsh_.start(
        "ZDOTDIR=. zsh -i", ".zshrc",
        "path=(" + shell_quote(kProgramDir) + " $path)\nfpath=(" + shell_quote(kZshCompletionDir) +
            " $fpath)\nautoload -U compinit\ncompinit -u -D\nPS1='ready> '\n");
    ASSERT_EQ(error, "");
  }
  ShellPane zsh_;
};

TEST_F(ZshCompletion, CompletesProceduresAndKeys) {
  EXPECT_THAT(zsh_.complete("skdemo --dump-definition M", "MAIN"),
              HasSubstr("--dump-definition MAIN"));
  // Inside quotes, the last key of the script is completed and the earlier ones stay.
  EXPECT_THAT(zsh_.complete("skdemo --keys \"Enter Ctrl-Alt-De", "Del"),
              HasSubstr("\"Enter Ctrl-Alt-Del"));
  EXPECT_THAT(zsh_.complete("skdemo --keys ctrl-f1", "F1"), HasSubstr("ctrl-F1"));
}

TEST_F(ZshCompletion, OffersTheOptionsOfHelp) {
  const std::string pane = zsh_.complete("skdemo --", "--version");
  // What zsh lists below the command line being typed.
  const std::string listed = pane.substr(std::min(pane.find('\n'), pane.size()));
  EXPECT_EQ(option_differences(help_options(), long_options_in(listed), "the zsh completion"), "");
}

}  // namespace
}  // namespace sk::test
