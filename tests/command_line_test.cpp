// The program's outside contract, run as a separate process: exit codes and messages.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Outcome {
  int exit_code;
  std::string output;  // stdout and stderr
};

Outcome run(const std::string& args) {
  const std::string command = std::string(SKDEMO_BINARY) + " " + args + " 2>&1 </dev/null";
  FILE* p = popen(command.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf{};
  for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;)
    out.append(buf.data(), n);
  const int status = pclose(p);
  return {WEXITSTATUS(status), out};
}

TEST(CommandLine, BadInputIsAUsageErrorWithOneLine) {
  const struct {
    const char* args;
    const char* names;
  } cases[] = {
      {"--frobnicate", "--frobnicate"},
      {"--keys 'Enter Flurb'", "Flurb"},
      {"--date 1992-13-01 --keys ''", "1992-13-01"},
      {"--keys-file /no/such/file", "/no/such/file"},
      {"--blank-ticks many --keys ''", "many"},
      {"--sound loud --keys ''", "loud"},
      {"--screen /tmp/x", "--keys"},
      {"--dump-definition NOSUCH", "NOSUCH"},
      {"--keys Enter --screen /no/such/dir/s.txt", "/no/such/dir/s.txt"},
      {"", "terminal"},  // standard input is not a terminal
      {"--tour --keys Enter", "--tour"},
      {"--tour --pace 0", "0"},
      {"--tour --pace soon", "soon"},
      {"--tour --pace 3601", "3601"},
      {"--pace 2", "--pace"},               // nothing to pace
      {"--keys Enter --pace 2", "--pace"},  // a headless run paces only its --cast
      {"--keys Enter --html /tmp/x.html", "--screen"},
      {"--keys Enter --screens /tmp/a --html /tmp/b", "same directory"},
      {"--keys Enter --cast /no/such/dir/x.cast", "/no/such/dir/x.cast"},
      // Every option once; options that cannot go together; empty paths named as such.
      {"--keys Enter --screen a --screen b", "give --screen once"},
      {"--date 1992-01-01 --date 1992-01-02 --keys ''", "give --date once"},
      {"--mono --mono --keys ''", "give --mono once"},
      {"--keys Enter --keys-file k", "not both"},
      {"--dump-definition MAIN --keys Enter", "without --keys"},
      {"--mono --dump-definition MAIN", "without --mono"},
      {"--keys-file ''", "the path after --keys-file is empty"},
      {"--keys Enter --screen ''", "the path after --screen is empty"},
      {"--keys Enter --printer ''", "not an empty text"},
      // A value with control characters is shown escaped, never sent to the terminal.
      {"--sound \"$(printf '\\033]0;pwned\\007\\033[2J')\"", "'\\x1b]0;pwned\\x07\\x1b[2J'"},
      {"--blink sometimes", "sometimes"},
      {"--blink program --keys Enter", "--blink"},  // a headless run shows nothing blink
      {"--mono --colour", "--colour"},
      {"--colour-depth 8", "24bit, 256 or 16"},
      {"--colour-depth 256 --keys Enter", "--colour-depth"},  // a headless run sends no colours
      {"--mono --colour-depth 16", "not both"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome o = run(c.args);
    EXPECT_EQ(o.exit_code, 2);
    EXPECT_NE(o.output.find(c.names), std::string::npos) << o.output;
    EXPECT_EQ(std::count(o.output.begin(), o.output.end(), '\n'), 1) << o.output;
    EXPECT_EQ(o.output.find('\x1b'), std::string::npos);
  }
}

TEST(CommandLine, HelpAndVersionAnswerWhateverElseIsGiven) {
  EXPECT_EQ(run("--keys Enter --help").output.rfind("usage: skdemo", 0), 0u);
  EXPECT_EQ(run("--mono --version").output.rfind("skdemo ", 0), 0u);
}

TEST(CommandLine, KeysRunningOutWhileWaitingIsExitThree) {
  // The notice waits for a key that the script does not have.
  EXPECT_EQ(run("--keys ''").exit_code, 3);
}

TEST(CommandLine, HelpAndVersion) {
  EXPECT_EQ(run("--help").exit_code, 0);
  const Outcome v = run("--version");
  EXPECT_EQ(v.exit_code, 0);
  EXPECT_EQ(v.output.rfind("skdemo ", 0), 0u);
}

TEST(CommandLine, DumpDefinitionPrintsDescriptorAndData) {
  const Outcome o = run("--dump-definition MAIN");
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_EQ(o.output.rfind("descriptor ", 0), 0u);
  EXPECT_NE(o.output.find("\n0000: 04 28 80 00 FF FF FF"), std::string::npos);
  EXPECT_NE(o.output.find("\ndata "), std::string::npos);
}

TEST(CommandLine, TheMainModulesProceduresHoldTheirOwnHeads) {
  // Neither opens a screen, so the head with its own reference is all there is.
  EXPECT_EQ(run("--dump-definition SKDEMO").output,
            "descriptor 7\n0000: 04 10 80 00 FF FF FF\ndata 0\n");
  EXPECT_EQ(run("--dump-definition G_OPENFILES").output,
            "descriptor 7\n0000: 04 18 80 00 FF FF FF\ndata 0\n");
}

}  // namespace
