// The examples of the README and of the manual page, run as they are written, in order, by a
// shell in a temporary home: what a newcomer types after building. Each must end as its text
// says: exit status 3 where it says so (a headless run stopping at a chosen screen), 0
// otherwise. Examples that need a terminal run in a tmux pane, where the test leaves the demo
// as a user would (Ctrl-C, then Esc in the stop box).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_server.h"

namespace sk::test {
namespace {

namespace fs = std::filesystem;

struct Example {
  std::string command;  // one line for sh
  int exit_code;        // what the text says it ends with
};

// A command needs a terminal unless it is a headless run or an answer.
bool needs_terminal(const std::string& command) {
  static const std::regex headless(
      R"(--keys|--dump-definition|--help|--version|--list-|^asciinema cat)");
  return !std::regex_search(command, headless);
}

int exit_code_said(const std::string& text) {
  return std::regex_search(text, std::regex(R"(exit( status)? 3)")) ? 3 : 0;
}

// Lines of the README's code blocks that run skdemo or asciinema; build/demo/skdemo, the
// program scripts/demo builds, is the program under test.
std::vector<Example> readme_examples() {
  std::istringstream in(read_file(SKDEMO_SOURCE_DIR "/README.md"));
  std::vector<Example> out;
  bool in_block = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("```")) in_block = !in_block;
    if (!in_block) continue;
    if (line.starts_with("build/demo/skdemo ")) line.erase(0, std::string("build/demo/").size());
    if (line.starts_with("skdemo ") || line.starts_with("asciinema "))
      out.push_back({line, exit_code_said(line)});
  }
  return out;
}

std::string unescape_troff(std::string text) {
  const std::pair<std::string, std::string> escapes[] = {
      {"\\-", "-"}, {"\\(dq", "\""}, {"\\(aq", "'"}, {"\\(lq", "\""}, {"\\(rq", "\""}};
  for (const auto& [from, to] : escapes)
    for (std::size_t at; (at = text.find(from)) != std::string::npos;)
      text.replace(at, from.size(), to);
  return text;
}

// The commands of the manual page's EXAMPLES (its .B lines), each with what the paragraph
// after it says of its exit. The installed documents' directory is `docdir`.
std::vector<Example> manual_page_examples(const std::string& docdir) {
  std::istringstream in(read_file(SKDEMO_SOURCE_DIR "/docs/skdemo.1.in"));
  std::vector<Example> out;
  bool in_examples = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(".SH")) in_examples = line == ".SH EXAMPLES";
    if (!in_examples) continue;
    line = unescape_troff(line);
    for (std::size_t at; (at = line.find("@CMAKE_INSTALL_FULL_DOCDIR@")) != std::string::npos;)
      line.replace(at, 27, docdir);
    if (line.starts_with(".B skdemo ") || line.starts_with(".B asciinema ")) {
      out.push_back({line.substr(3), 0});
    } else if (!out.empty() && !line.starts_with(".TP") && exit_code_said(line) == 3) {
      out.back().exit_code = 3;
    }
  }
  return out;
}

class DocsExamples : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(home_);
    fs::create_directories(work_);
    // The README's examples run from the source's directory, which holds the key scripts; the
    // outputs go to the temporary one.
    for (const char* dir : {"demo", "bench"})
      fs::create_directory_symlink(fs::path(SKDEMO_SOURCE_DIR) / dir, work_ / dir);
    // What cmake --install puts in share/doc/skdemo/examples/.
    fs::create_directories(docdir_ / "examples");
    fs::copy_file(fs::path(SKDEMO_SOURCE_DIR) / "bench/course.keys",
                  docdir_ / "examples/course.keys");
  }

  std::string environment() const {
    return "cd " + shell_quote(work_.string()) + " && export HOME=" + shell_quote(home_.string()) +
           " PATH=" + shell_quote(fs::path(SKDEMO_BINARY).parent_path().string()) +
           ":\"$PATH\" && unset XDG_CONFIG_HOME XDG_STATE_HOME NO_COLOR && ";
  }

  // Runs the example; gives what went wrong, or empty.
  std::string run(const Example& e) {
    if (!needs_terminal(e.command)) {
      const ChildResult r = run_child({"sh", "-c", environment() + e.command}, true);
      if (r.exit_code == e.exit_code) return {};
      return "exit " + std::to_string(r.exit_code) + ", not " + std::to_string(e.exit_code) +
             ":\n" + r.output;
    }
    const fs::path status = dir_.path() / "status";
    fs::remove(status);
    TmuxServer tmux;
    const std::string error =
        // bash, as a user's shell, goes on when the program it waits for handles Ctrl-C's
        // SIGINT itself (dash would end with it).
        tmux.start("bash -c " + shell_quote(environment() + e.command + "\necho $? >" +
                                            shell_quote(status.string())),
                   dir_.path().string());
    if (!error.empty()) return error;
    const auto ended = [&] { return fs::exists(status) && fs::file_size(status) > 0; };
    if (e.command.starts_with("skdemo")) {
      if (!tmux.wait_for_text("SHELFKEEPERIUM", std::chrono::seconds(10)))
        return "the demo did not show:\n" + tmux.capture_text();
      tmux.send_keys({"C-c"});
      if (!tmux.wait_for_text("Press Esc to quit program", std::chrono::seconds(10)))
        return "no stop box after Ctrl-C:\n" + tmux.capture_text();
      tmux.send_keys({"Escape"});
    }
    if (!TmuxServer::poll_until(ended, std::chrono::seconds(30)))
      return "it did not end:\n" + tmux.capture_text();
    const int code = std::stoi(read_file(status.string()));
    if (code == e.exit_code) return {};
    return "exit " + std::to_string(code) + ", not " + std::to_string(e.exit_code) + ":\n" +
           tmux.capture_text();
  }

  TempDir dir_{"docs-examples"};
  fs::path home_ = dir_.path() / "home";
  fs::path work_ = dir_.path() / "work";
  fs::path docdir_ = dir_.path() / "doc";
};

TEST_F(DocsExamples, TheReadmesRunAsWritten) {
  const std::vector<Example> examples = readme_examples();
  ASSERT_GE(examples.size(), 9u);
  for (const Example& e : examples) {
    SCOPED_TRACE(e.command);
    EXPECT_EQ(run(e), "");
  }
  // What the examples say they write.
  for (const char* file : {"menu.txt", "menu.html", "tour.cast", "round.cast", "shots/index.html"})
    EXPECT_TRUE(fs::exists(work_ / file)) << file;
}

TEST_F(DocsExamples, TheManualPagesRunAsWritten) {
  const std::vector<Example> examples = manual_page_examples(docdir_.string());
  ASSERT_GE(examples.size(), 5u);
  for (const Example& e : examples) {
    SCOPED_TRACE(e.command);
    EXPECT_EQ(run(e), "");
  }
  EXPECT_TRUE(fs::exists(work_ / "shots/index.html"));
}

}  // namespace
}  // namespace sk::test
