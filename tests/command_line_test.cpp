// The program's outside contract, run as a separate process: exit codes and messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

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
      // Read as getopt_long reads them: no value where none is taken, abbreviations only
      // where one option begins so, no arguments besides the options.
      {"--mono=yes --keys ''", "--mono takes no value"},
      {"--keys", "--keys needs a value"},
      {"--s x", "ambiguous"},
      {"--bogus --help", "--bogus"},  // what comes before --help must be right
      {"-x", "'-x'"},
      {"menu", "unexpected argument 'menu'"},
      {"--keys Enter -- menu", "unexpected argument 'menu'"},
      {"--keys=Enter --date=1992-02-30", "1992-02-30"},
      {"--colour-depth 8", "24bit, 256 or 16"},
      {"--colour-depth 256 --keys Enter", "--colour-depth"},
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

// The GNU forms of a long option and its value, abbreviations and -- all reach the same run.
TEST(CommandLine, OptionsTakeTheirValuesEitherWay) {
  for (const char* args :
       {"--keys Esc --screen /dev/stdout", "--keys=Esc --screen=/dev/stdout",
        "--keys Esc --dat=1992-01-01 --screen /dev/stdout --", "-- --keys Esc"}) {
    SCOPED_TRACE(args);
    const Outcome o = run(args);
    if (std::string(args).starts_with("-- ")) {
      // After --, nothing is an option.
      EXPECT_EQ(o.exit_code, 2);
      EXPECT_NE(o.output.find("unexpected argument '--keys'"), std::string::npos) << o.output;
      continue;
    }
    EXPECT_EQ(o.exit_code, 0) << o.output;
    EXPECT_EQ(std::count(o.output.begin(), o.output.end(), '\n'), 54) << o.output;
  }
  // A value is taken whole, even one that looks like an option.
  EXPECT_NE(run("--keys --help").output.find("\"--help\""), std::string::npos);
}

// --help and --version answer as soon as they are read, whatever follows them, as in GNU
// programs; a bad value or a clash anywhere does not stop them.
TEST(CommandLine, HelpAndVersionAnswerWhateverElseIsGiven) {
  for (const char* args : {"--help", "-h", "--keys Enter --help", "--help --date bad",
                           "--help --bogus", "--date bad --help", "--mono --mono -h", "-hV"}) {
    SCOPED_TRACE(args);
    const Outcome o = run(args);
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.output.rfind("Usage: skdemo [OPTION]...\n", 0), 0u) << o.output;
  }
  for (const char* args : {"--version", "-V", "--mono --version", "--version --bogus"}) {
    SCOPED_TRACE(args);
    const Outcome o = run(args);
    EXPECT_EQ(o.exit_code, 0);
    EXPECT_EQ(o.output.rfind("skdemo 1.", 0), 0u) << o.output;
  }
}

TEST(CommandLine, HelpFitsEightyColumnsAndSaysWhereToLookNext) {
  const Outcome o = run("--help");
  std::size_t longest = 0, start = 0;
  for (std::size_t end; (end = o.output.find('\n', start)) != std::string::npos; start = end + 1)
    longest = std::max(longest, end - start);
  EXPECT_LE(longest, 80u);
  for (const char* text : {"-h, --help", "-V, --version", "Esc", "Ctrl-C", "man skdemo"})
    EXPECT_NE(o.output.find(text), std::string::npos) << text;
}

// As GNU programs do, --version ends with the copyright and the licence.
TEST(CommandLine, VersionEndsWithCopyrightAndLicence) {
  const std::string out = run("--version").output;
  EXPECT_NE(out.find("\nCopyright (c) 2026 the skdemo authors\nLicense MIT"), std::string::npos)
      << out;
  EXPECT_TRUE(out.ends_with("There is NO WARRANTY, to the extent permitted by law.\n")) << out;
}

// Every key name listed is one a key script takes, with the modifiers; every procedure listed
// is one --dump-definition prints.
TEST(CommandLine, ListsTheNamesItTakes) {
  const Outcome keys = run("--list-keys");
  EXPECT_EQ(keys.exit_code, 0);
  for (const char* name : {"\nEnter\n", "\nF10\n", "\nCtrl-Break\n", "\nShift-Ctrl-Alt-Del\n"})
    EXPECT_NE(keys.output.find(name), std::string::npos) << name;
  // The whole list typed as one key script is taken: no usage error.
  const sk::test::TempDir dir("list-keys");
  std::ofstream(dir.file("all.keys")) << keys.output;
  const Outcome typed = run("--keys-file " + dir.file("all.keys") + " --screen /dev/null");
  EXPECT_NE(typed.exit_code, 2) << typed.output.substr(0, 200);

  const Outcome procedures = run("--list-procedures");
  EXPECT_EQ(procedures.exit_code, 0);
  EXPECT_EQ(procedures.output.rfind("SKDEMO\n", 0), 0u);
  EXPECT_NE(procedures.output.find("\nMAIN\n"), std::string::npos);
}

// An answer that cannot be written is an error, whether the disk is full or standard output is
// closed: exit 1 and a message, never a silent 0.
TEST(CommandLine, AnAnswerThatCannotBeWrittenFails) {
  for (const char* args :
       {"--help", "--version", "--dump-definition MAIN", "--list-keys", "--list-procedures"}) {
    for (const char* stdout_to : {">/dev/full", ">&-"}) {
      const std::string line = std::string(args) + " " + stdout_to;
      SCOPED_TRACE(line);
      // Standard error goes to the pipe first, then standard output elsewhere.
      const std::string command =
          std::string(SKDEMO_BINARY) + " " + args + " 2>&1 " + stdout_to + " </dev/null";
      FILE* p = popen(command.c_str(), "r");
      ASSERT_NE(p, nullptr);
      std::string err;
      std::array<char, 512> buf{};
      for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;)
        err.append(buf.data(), n);
      const int status = pclose(p);
      EXPECT_EQ(WEXITSTATUS(status), 1);
      EXPECT_NE(err.find("skdemo: cannot write standard output"), std::string::npos) << err;
    }
  }
}

TEST(CommandLine, KeysRunningOutWhileWaitingIsExitThree) {
  // The notice waits for a key that the script does not have.
  EXPECT_EQ(run("--keys ''").exit_code, 3);
}

TEST(CommandLine, DumpDefinitionPrintsDescriptorAndData) {
  const Outcome o = run("--dump-definition MAIN");
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_EQ(o.output.rfind("descriptor ", 0), 0u);
  // The leading newline ties offset 0000 to the start of a line below the descriptor line.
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
