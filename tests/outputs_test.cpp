// The program's outputs, run as a separate process: every path is checked before anything is
// written, each output replaces its file whole or not at all, a screens directory holds
// exactly the run's own files, the first failed write ends the run with exit code 1 and the
// reason, and a run cut short by a signal keeps its recording as partial and nothing else.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace sk {
namespace {

namespace fs = std::filesystem;
using test::shell_quote;

// Through the notice, welcome screen and menu help, then the book-list chain to PRNTME.
const std::string kToPrintRoutines =
    "Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter";

class Outputs : public ::testing::Test {
 protected:
  // The program from a shell in the test's directory (so that paths can be relative), its
  // settings read from there too.
  test::ChildResult run(const std::string& args, const std::string& before = "") const {
    return test::run_child(
        {"sh", "-c",
         "cd " + shell_quote(tmp_.path().string()) + " && " + before +
             " XDG_CONFIG_HOME=config exec " + shell_quote(SKDEMO_BINARY) + " " + args},
        true);
  }
  std::string put(const std::string& name, const std::string& text) const {
    std::ofstream(tmp_.file(name), std::ios::binary) << text;
    return tmp_.file(name);
  }
  std::string read(const std::string& name) const { return test::read_file(tmp_.file(name)); }
  std::set<std::string> names_in(const std::string& dir = "") const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(tmp_.path() / dir))
      names.insert(e.path().filename().string());
    return names;
  }
  test::TempDir tmp_{"outputs"};
};

TEST_F(Outputs, TwoUsesOfOneFileAreAUsageErrorNamingBoth) {
  fs::create_directories(tmp_.path() / "shots");
  fs::create_directories(tmp_.path() / "sub");
  fs::create_directories(tmp_.path() / "real");
  fs::create_symlink("real/t.txt", tmp_.path() / "dangling");
  const struct {
    std::string args, first, second;
  } cases[] = {
      {"--screen x --trace x", "--screen", "--trace"},
      {"--screen x --cast x", "--screen", "--cast"},
      {"--screen x --printer x", "--screen", "--printer"},
      {"--screen x --trace sub/../x", "--screen", "--trace"},
      {"--screen old --trace link-to-old", "--screen", "--trace"},
      {"--screen dangling --trace real/t.txt", "--screen", "--trace"},
      {"--screens shots --trace shots/0003.txt", "--trace", "--screens"},
      {"--screens shots --screen ./shots/index.html", "--screen", "--screens"},
      {"--screen k.keys", "--keys-file", "--screen"},
      {"--screen config/skdemo/settings", "the settings file", "--screen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    fs::remove_all(tmp_.path() / "config");
    fs::create_directories(tmp_.path() / "config/skdemo");
    put("config/skdemo/settings", "sound = off\n");
    put("old", "old screen\n");
    put("k.keys", "Enter Esc\n");
    fs::remove(tmp_.path() / "link-to-old");
    fs::create_symlink("old", tmp_.path() / "link-to-old");
    const test::ChildResult r = run("--keys-file k.keys " + c.args);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.output.find(c.first), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.second), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_EQ(read("old"), "old screen\n");
    EXPECT_EQ(read("k.keys"), "Enter Esc\n");
    EXPECT_EQ(read("config/skdemo/settings"), "sound = off\n");
    EXPECT_FALSE(fs::exists(tmp_.path() / "x"));
  }
  // Streams are not files: both outputs may go to /dev/null.
  EXPECT_EQ(run("--keys 'Enter Esc' --screen /dev/null --trace /dev/null").exit_code, 0);
}

TEST_F(Outputs, ARefusedRunWritesAndEmptiesNothing) {
  const struct {
    std::string args, names;
  } cases[] = {
      {"--printer '|'", "printer command"},
      {"--cast no-such-dir/x.cast", "no-such-dir/x.cast: No such file or directory"},
      {"--html a-dir", "a-dir: Is a directory"},
      {"--keys-file missing.keys", "missing.keys"},
  };
  fs::create_directories(tmp_.path() / "a-dir");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    put("screen.txt", "old screen\n");
    put("trace.txt", "old trace\n");
    const std::string keys = c.args.find("--keys-file") == std::string::npos ? "--keys Esc " : "";
    const test::ChildResult r =
        run(keys + "--screen screen.txt --trace trace.txt --screens new-shots " + c.args);
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_NE(r.output.find(c.names), std::string::npos) << r.output;
    EXPECT_EQ(read("screen.txt"), "old screen\n");
    EXPECT_EQ(read("trace.txt"), "old trace\n");
    EXPECT_EQ(names_in(), (std::set<std::string>{"a-dir", "screen.txt", "trace.txt"}));
  }
}

TEST_F(Outputs, AnOutputReplacesItsFileWholeAndALinkStaysALink) {
  put("screen.txt", std::string(100'000, 'x'));  // longer than a dump: nothing of it may stay
  ::chmod(tmp_.file("screen.txt").c_str(), 0640);
  put("real-trace.txt", "old trace\n");
  fs::create_symlink("real-trace.txt", tmp_.path() / "trace.txt");
  const test::ChildResult r = run("--keys 'Enter Esc' --screen screen.txt --trace trace.txt");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  const std::string screen = read("screen.txt");
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 54);
  EXPECT_EQ(screen.find("xxx"), std::string::npos);
  EXPECT_EQ(fs::status(tmp_.file("screen.txt")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(fs::is_symlink(tmp_.file("trace.txt")));
  EXPECT_EQ(read("real-trace.txt").rfind("wait 1\n", 0), 0u);
  EXPECT_EQ(names_in(), (std::set<std::string>{"real-trace.txt", "screen.txt", "trace.txt"}));
}

// Links, streams and devices as outputs. A link is written through, whether its file exists
// or not, and stays a link; a name of a closed standard stream is refused, never made a file.
TEST_F(Outputs, LinksStreamsAndDevicesAreWrittenThroughAndClosedStreamsRefused) {
  fs::create_directories(tmp_.path() / "real");
  const struct {
    std::string links;  // "NAME=TARGET ..." made before the run
    std::string args, shell;
    int exit_code;
    std::string message;  // in the output; for a run that worked, a file that holds the dump
  } cases[] = {
      {"l.txt=real/t.txt", "--screen l.txt", "", 0, "real/t.txt"},
      {"l1=l2 l2=real/t.txt", "--screen l1", "", 0, "real/t.txt"},
      {"l.txt=gone/t.txt", "--screen l.txt", "", 2,
       "--screen: cannot write l.txt (a link to gone/t.txt): No such file or directory"},
      {"null=/dev/null", "--screen null --trace null", "", 0, ""},
      {"out=/proc/self/fd/1", "--screen out", "", 0, "-"},
      {"out=/proc/self/fd/1", "--screen out", ">&-", 2,
       "--screen: cannot write out: standard output is closed"},
      {"out=/dev/fd/1", "--trace out", ">&-", 2,
       "--trace: cannot write out: standard output is closed"},
      {"", "--screen /dev/fd/7", "", 2,
       "--screen: cannot write /dev/fd/7: descriptor 7 is not open"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.links + " " + c.args + " " + c.shell);
    fs::remove_all(tmp_.path() / "real");
    fs::create_directories(tmp_.path() / "real");
    std::vector<std::string> links;
    std::istringstream pairs(c.links);
    for (std::string pair; pairs >> pair;) {
      const std::size_t eq = pair.find('=');
      links.push_back(pair.substr(0, eq));
      fs::remove(tmp_.path() / links.back());
      fs::create_symlink(pair.substr(eq + 1), tmp_.path() / links.back());
    }
    const test::ChildResult r = run("--keys Esc " + c.args + " " + c.shell);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.output;
    for (const std::string& link : links) EXPECT_TRUE(fs::is_symlink(tmp_.file(link))) << link;
    if (c.exit_code != 0) {
      EXPECT_EQ(r.output, "skdemo: " + c.message + "\n");
      EXPECT_TRUE(fs::is_empty(tmp_.path() / "real"));
    } else if (!c.message.empty()) {
      // A whole screen dump, in the file or on standard output.
      const std::string dump = c.message == "-" ? r.output : read(c.message);
      EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 54);
    }
    for (const auto& name : names_in()) EXPECT_EQ(name.find(".skdemo-"), std::string::npos);
  }
}

TEST_F(Outputs, AScreensDirectoryHoldsExactlyTheRunsOwnFiles) {
  fs::create_directories(tmp_.path() / "shots/0007.txt.d");
  for (int i = 1; i <= 49; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d", i);
    put(std::string("shots/") + name + ".txt", "earlier\n");
    put(std::string("shots/") + name + ".html", "earlier\n");
  }
  put("shots/index.html", "earlier\n");
  put("shots/notes.md", "mine\n");
  const test::ChildResult r = run("--keys 'Enter Esc' --screens shots --html shots");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(names_in("shots"),
            (std::set<std::string>{"0001.txt", "0001.html", "0002.txt", "0002.html", "index.html",
                                   "notes.md", "0007.txt.d"}));
  EXPECT_EQ(read("shots/notes.md"), "mine\n");
  EXPECT_NE(read("shots/0002.txt"), "earlier\n");
}

TEST_F(Outputs, TheFirstFailedWriteEndsTheRunWithExitOneAndTheReason) {
  // A file size limit makes every write past 4 KiB fail (EFBIG), as a full disk would.
  const std::string course = std::string(SKDEMO_SOURCE_DIR) + "/tests/course.keys";
  // The trace is written as the run goes: long enough, it fails during the run.
  std::string moves = "Enter Enter Enter\n";
  for (int i = 0; i < 500; ++i) moves += "Down Up\n";
  const std::string long_run = put("long.keys", moves + "End Enter\n");
  const struct {
    std::string args, file, keys;
  } cases[] = {
      {"--screens shots", "shots/0001.txt", course},
      {"--cast rec.cast", "rec.cast", course},
      {"--screen final.txt", "final.txt", course},
      {"--trace trace.txt", "trace.txt", long_run},
      // A name is shown with its control characters escaped.
      {"--screen " + shell_quote("s\x1b]0;x\a.txt"), "s\\x1b]0;x\\x07.txt", course},
      {"--screens " + shell_quote("d\x1b[2J"), "d\\x1b[2J/0001.txt", course},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    fs::remove_all(tmp_.path() / "shots");
    const test::ChildResult r =
        run("--keys-file " + shell_quote(c.keys) + " " + c.args, "ulimit -f 4;");
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.output, "skdemo: cannot write " + c.file + ": File too large\n");
    if (c.file.starts_with("shots")) {
      EXPECT_TRUE(fs::is_empty(tmp_.path() / "shots"));
    }
    // Nothing half-written is left behind.
    for (const auto& name : names_in()) EXPECT_EQ(name.find(".skdemo-"), std::string::npos);
  }
}

TEST_F(Outputs, ARunCutShortBySignalKeepsItsRecordingAsPartialAndNothingElse) {
  put("screen.txt", "old screen\n");
  // The printout's command notes its pid and waits, holding the run at the print key.
  const test::ChildResult r = [&] {
    std::thread killer([&] {
      for (int i = 0; i < 500 && !fs::exists(tmp_.path() / "printing"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      const auto pid_in = [&](const char* name) {
        std::ifstream in(tmp_.file(name));
        int pid = 0;
        in >> pid;
        return pid;
      };
      if (const int run = pid_in("skdemo.pid")) ::kill(run, SIGTERM);
      if (const int command = pid_in("printing")) ::kill(command, SIGKILL);
    });
    const test::ChildResult result =
        run("--keys " + shell_quote(kToPrintRoutines + " F1") +
                " --cast rec.cast --trace trace.txt --screen screen.txt --printer " +
                shell_quote("|echo $$ > printing; exec sleep 30"),
            "echo $$ > skdemo.pid;");
    killer.join();
    return result;
  }();
  EXPECT_EQ(r.signal, SIGTERM) << r.output;
  EXPECT_NE(
      r.output.find("skdemo: the run was cut short; rec.cast holds what it wrote until then\n"),
      std::string::npos)
      << r.output;
  const std::string cast = read("rec.cast");
  EXPECT_EQ(cast.rfind("{\"version\": 2", 0), 0u);
  EXPECT_GT(std::count(cast.begin(), cast.end(), '\n'), 10);
  // The trace as far as the run came: every wait and key up to F1 (2049), which printed.
  std::string trace;
  for (int wait = 1; wait <= 13; ++wait) trace += "wait " + std::to_string(wait) + "\nkey 257\n";
  EXPECT_EQ(read("trace.txt"), trace + "wait 14\nkey 2049\n");
  EXPECT_EQ(read("screen.txt"), "old screen\n");
  for (const auto& name : names_in()) EXPECT_EQ(name.find(".skdemo-"), std::string::npos);
}

}  // namespace
}  // namespace sk
