// The program's inputs from files, run as a separate process: a keys file and the settings
// file must be regular files of bounded size, a failure to read one says why, and nothing
// read from them reaches the terminal unescaped or without bound.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/settings.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

// Counts newline characters, so text after the last newline is not counted as a line.
int lines_in(const std::string& s) {
  return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

// Each test gets a directory of its own for the keys files, the settings and the screen dumps, and
// looks at the program only through its exit code, its output and the files it writes.
class InputFiles : public ::testing::Test {
 protected:
  // The program with its settings read from the test's own directory.
  test::ChildResult run(std::vector<std::string> args) const {
    // Going through env sets XDG_CONFIG_HOME for the child alone, so the settings of whoever runs
    // the tests can't change a result.
    std::vector<std::string> argv = {"env", "XDG_CONFIG_HOME=" + tmp_.file("config"),
                                     SKDEMO_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return test::run_child(argv, true);
  }
  // Must stay below the config directory that run() hands to the child, or the program would not
  // find the file.
  std::string settings_path() const { return tmp_.file("config/skdemo/settings"); }
  std::string write(const std::string& name, const std::string& text) const {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a caller passes the path on. Binary mode keeps the bytes as given.
    std::ofstream(tmp_.file(name), std::ios::binary) << text;
    return tmp_.file(name);
  }
  test::TempDir tmp_{"inputs"};
};

TEST_F(InputFiles, AKeysFileThatCannotBeReadIsAUsageErrorWithTheReason) {
  const std::string fifo = tmp_.file("fifo"), big = tmp_.file("big"), loop = tmp_.file("loop");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // 64 MiB is 67108864 bytes; this file has one more, the smallest size that must be refused.
  fs::resize_file(write("big", ""), (64u << 20) + 1);  // sparse: nothing is written
  // A link that points to itself can't be resolved, however often it is followed.
  fs::create_symlink(loop, loop);
  const struct {
    std::string path, reason;
  } cases[] = {
      {tmp_.path().string() + "/", "Is a directory"},
      {"/dev/zero", "not a regular file"},
      {"/dev/urandom", "not a regular file"},
      {fifo, "not a regular file"},  // and no wait for a writer
      {big, "larger than 64 MiB"},
      {loop, "Too many levels of symbolic links"},
      {tmp_.file("missing"), "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const test::ChildResult r = run({"--keys-file", c.path});
    EXPECT_EQ(r.exit_code, 2);
    // The whole output is compared, so a second message or a different reason fails too.
    EXPECT_EQ(r.output, "skdemo: " + c.path + ": cannot read the keys file: " + c.reason + "\n");
  }
}

// The arguments after the sh script become its $0 and $1, so the shell never parses the paths
// themselves.
TEST_F(InputFiles, AKeysFileOfDashIsStandardInput) {
  const test::ChildResult r =
      test::run_child({"sh", "-c", "printf 'Enter Esc' | \"$0\" --keys-file - --screen \"$1\"",
                       SKDEMO_BINARY, tmp_.file("screen.txt")},
                      true);
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(test::read_file(tmp_.file("screen.txt")).size() > 0, true);
  const test::ChildResult bad = test::run_child(
      {"sh", "-c", "printf 'Enter Flurb' | \"$0\" --keys-file -", SKDEMO_BINARY}, true);
  EXPECT_EQ(bad.output,
            "skdemo: standard input:1: token 2 \"Flurb\": expected a key name (such as Enter, Esc, "
            "Ctrl-Enter, Up, F10, Alt-X), one printable character, Idle:N or Ctrl-Break\n");
}

// Escapes replace the control and invalid bytes alone: in the first case ESC becomes \x1b and BEL
// \x07, while the printable ]0;pwned stays readable. The token with a NUL needs its length of 3
// spelled out, or the string would end after the a.
TEST_F(InputFiles, BytesFromAKeysFileAreEscapedAndCut) {
  const struct {
    std::string token, shown;
  } cases[] = {
      {"\x1b]0;pwned\a\x1b[2J", "\\x1b]0;pwned\\x07\\x1b[2J"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\xc2\x9b"
       "31m\xff",
       "\\u009b31m\\xff"},  // a C1 control and a byte that is no UTF-8
      {std::string(5'000'000, 'x'), std::string(64, 'x') + "…"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown.substr(0, 20));
    const test::ChildResult r = run({"--keys-file", write("keys", "Enter " + c.token + "\n")});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.output.find("token 2 \"" + c.shown + "\": expected"), std::string::npos)
        << r.output.substr(0, 200);
    // Bounds the whole message, also for the token of 5,000,000 characters, of which 64 are shown.
    EXPECT_LT(r.output.size(), 400u);
    EXPECT_EQ(lines_in(r.output), 1);
  }
}

TEST_F(InputFiles, ASettingsFileThatCannotBeReadIsOneWarningAndTheRunGoesOn) {
  // Only the parent directory is made here; each case puts its own kind of file at the settings
  // path.
  fs::create_directories(fs::path(settings_path()).parent_path());
  const struct {
    const char* what;
    std::function<void()> make;
    std::string reason;
  } cases[] = {
      {"a directory", [&] { fs::create_directory(settings_path()); }, "Is a directory"},
      {"a device", [&] { fs::create_symlink("/dev/zero", settings_path()); }, "not a regular file"},
      {"a FIFO", [&] { ::mkfifo(settings_path().c_str(), 0600); }, "not a regular file"},
      {"a link loop", [&] { fs::create_symlink(settings_path(), settings_path()); },
       "Too many levels of symbolic links"},
      {"too large", [&] { fs::resize_file(write("config/skdemo/settings", ""), (1u << 20) + 1); },
       "larger than 1 MiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before left, or the next one could not create its file under the same
    // name. A link is removed itself, not what it points to, so /dev/zero is left alone.
    fs::remove_all(settings_path());
    c.make();
    // The defaults hold: blanking after 10920 idle ticks, not before.
    const test::ChildResult r = run({"--keys", "Idle:10919", "--screen", tmp_.file("s.txt")});
    // Only the start of the output is compared, since the run goes on and prints a second line
    // when its keys run out.
    EXPECT_EQ(r.output.rfind("skdemo: settings file " + settings_path() + ": cannot read it (" +
                                 c.reason + "); going on without it\n",
                             0),
              0u)
        << r.output;
    EXPECT_EQ(r.exit_code, 3);  // the keys ran out: the run went on
    EXPECT_EQ(lines_in(r.output), 2);
    // Idle:10919 stops one tick short of the default 10920, so a display already blanked would
    // mean that the default was lost.
    EXPECT_NE(test::read_file(tmp_.file("s.txt")).find("display on"), std::string::npos);
  }
}

TEST(SettingsProblems, TenAreShownAndTheRestCounted) {
  std::string text;
  // None of the lines has an equals sign, so each of the 200,000 is a problem: ten are listed and
  // one closing entry counts the other 199,990, eleven in all.
  for (int i = 0; i < 200'000; ++i) text += "\x1b[2J\n";
  const SettingsFile f = parse_settings(text, "s");
  ASSERT_EQ(f.problems.size(), 11u);
  EXPECT_EQ(f.problems[0], "settings file s line 1: expected 'name = value'");
  EXPECT_EQ(f.problems[10], "settings file s: 199990 more bad lines not shown");
  // This line does have the form name = value, so the unknown name itself is quoted, and its
  // control bytes must come out escaped.
  const SettingsFile named = parse_settings("\x1b]0;x\a = 1\n", "s");
  EXPECT_EQ(named.problems.at(0),
            "settings file s line 1: unknown setting '\\x1b]0;x\\x07' (known: blank-ticks, sound, "
            "printer, printer-timeout, blink, colour-depth)");
}

}  // namespace
}  // namespace sk
