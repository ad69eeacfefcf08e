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
  // The shell splits args, so the single quotes in a case keep 'Enter Flurb' together as one
  // argument and pass '' as an empty one. Standard input comes from /dev/null, so the program
  // finds no terminal there even when the tests are started from one.
  const std::string command = std::string(SKDEMO_BINARY) + " " + args + " 2>&1 </dev/null";
  FILE* p = popen(command.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf{};
  while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
  // pclose waits for the shell to end and returns a wait status, not an exit code; WEXITSTATUS
  // takes the code out of it.
  const int status = pclose(p);
  return {WEXITSTATUS(status), out};
}

TEST(CommandLine, BadInputIsAUsageErrorWithOneLine) {
  const struct {
    const char* args;
    // Text the message must contain: mostly the option or value at fault, but for --screen /tmp/x
    // it is --keys, which the arguments lack.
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome o = run(c.args);
    EXPECT_EQ(o.exit_code, 2);
    EXPECT_NE(o.output.find(c.names), std::string::npos) << o.output;
    // Exactly one newline means one finished line: a message without its line end, or one followed
    // by a usage text, fails here.
    EXPECT_EQ(std::count(o.output.begin(), o.output.end(), '\n'), 1) << o.output;
  }
}

TEST(CommandLine, KeysRunningOutWhileWaitingIsExitThree) {
  // The notice waits for a key that the script does not have.
  EXPECT_EQ(run("--keys ''").exit_code, 3);
}

TEST(CommandLine, HelpAndVersion) {
  EXPECT_EQ(run("--help").exit_code, 0);
  const Outcome v = run("--version");
  EXPECT_EQ(v.exit_code, 0);
  // rfind from position 0 can match only at the start, so this is a starts-with test.
  EXPECT_EQ(v.output.rfind("skdemo ", 0), 0u);
}

TEST(CommandLine, DumpDefinitionPrintsDescriptorAndData) {
  const Outcome o = run("--dump-definition MAIN");
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_EQ(o.output.rfind("descriptor ", 0), 0u);
  // The leading newline ties offset 0000 to the start of a line below the descriptor line.
  EXPECT_NE(o.output.find("\n0000: 04 28 80 00 FF FF FF"), std::string::npos);
  EXPECT_NE(o.output.find("\ndata "), std::string::npos);
}

}  // namespace
