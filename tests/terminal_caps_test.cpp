// What the renderer may use on a terminal, read from its compiled terminfo entry: entries
// written by the system's terminfo compiler (tic) into a directory of the test's own, in both
// of the compiler's formats, and the fixed set of the Linux console.
#include "terminal/terminal_caps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "terminal/terminfo.h"
#include "tests/support/temp_dir.h"

namespace sk {
namespace {

// `pairs#65536` needs the newer format, with 32-bit numbers.
constexpr const char* kEntries = R"(skt-full|everything the renderer asks for,
	bce, colors#8, ech=\E[%p1%dX, el=\E[K, rep=%p1%c\E[%p2%{1}%-%db,
skt-wide|the same in the format with 32-bit numbers,
	bce, colors#256, pairs#65536, ech=\E[%p1%dX, rep=%p1%c\E[%p2%{1}%-%db,
skt-plain|none of it,
	colors#8, el=\E[K,
skt-odd|a repeat and an erase in other forms than the ones the renderer writes,
	ech=\E[%p1%dx, rep=\E[%p2%d;%p1%dr,
linux|a console entry that claims REP,
	bce, ech=\E[%p1%dX, rep=%p1%c\E[%p2%{1}%-%db,
)";

class TerminfoDir : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test::TempDir("terminfo");
    const std::string source = dir_->file("entries.src");
    std::ofstream(source) << kEntries;
    const std::string command = "tic -o " + dir_->file("db") + " " + source + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "tic (ncurses-bin) must be installed";
  }
  static void TearDownTestSuite() { delete dir_; }
  static std::vector<std::string> dirs() { return {dir_->file("db")}; }
  static test::TempDir* dir_;
};
test::TempDir* TerminfoDir::dir_ = nullptr;

struct EntryCase {
  const char* term;
  TerminalCaps caps;
};

TEST_F(TerminfoDir, EntriesGiveTheirCapabilities) {
  constexpr TerminalCaps kAll{.rep = true, .rep_non_ascii = true, .ech = true, .bce = true};
  const EntryCase cases[] = {
      {"skt-full", kAll},
      {"skt-wide", kAll},
      {"skt-plain", {}},
      {"skt-odd", {}},
      {"skt-missing", {}},
      // The console's own set, whatever its entry says.
      {"linux", TerminalCaps{.ech = true, .bce = true}},
      // Names that would lead out of the terminfo directories find nothing.
      {"../db/s/skt-full", {}},
      {".", {}},
      {"", {}},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.term);
    EXPECT_EQ(terminal_caps_for(c.term, dirs()), c.caps);
  }
}

TEST_F(TerminfoDir, MultiplexersOverrideWhatTheEntrySays) {
  EXPECT_EQ(terminal_caps_for("skt-full", dirs(), Multiplexer::Tmux),
            (TerminalCaps{.rep = true, .ech = true, .bce = true}));
  EXPECT_EQ(terminal_caps_for("skt-full", dirs(), Multiplexer::Screen),
            (TerminalCaps{.ech = true, .bce = true}));
}

TEST_F(TerminfoDir, TheFirstDirectoryWithTheEntryCounts) {
  const std::string other = dir_->file("other");
  std::filesystem::create_directories(other + "/s");
  std::filesystem::copy_file(dir_->file("db") + "/s/skt-plain", other + "/s/skt-full");
  EXPECT_EQ(terminal_caps_for("skt-full", {dir_->file("none"), other, dir_->file("db")}),
            TerminalCaps{});
  // Some systems file entries under the hex code of their first letter.
  std::filesystem::create_directories(other + "/73");
  std::filesystem::copy_file(dir_->file("db") + "/s/skt-full", other + "/73/skt-hex");
  EXPECT_TRUE(terminal_caps_for("skt-hex", {other}).rep);
}

TEST_F(TerminfoDir, BrokenEntriesReadAsNone) {
  const std::string whole = test::read_file(dir_->file("db") + "/s/skt-full");
  ASSERT_TRUE(Terminfo::parse(whole));
  for (std::size_t cut : {std::size_t{0}, std::size_t{11}, std::size_t{40}, whole.size() - 1})
    EXPECT_FALSE(Terminfo::parse(whole.substr(0, cut))) << "cut at " << cut;
  std::string bad_magic = whole;
  bad_magic[0] = 'x';
  EXPECT_FALSE(Terminfo::parse(bad_magic));
}

TEST(TerminfoDirectories, InTheOrderTheLibrarySearchesThem) {
  EXPECT_EQ(terminfo_directories("/t", "/home/u", "/a::/b"),
            (std::vector<std::string>{"/t", "/home/u/.terminfo", "/a", "/etc/terminfo",
                                      "/lib/terminfo", "/usr/share/terminfo", "/b"}));
  EXPECT_EQ(terminfo_directories(nullptr, nullptr, nullptr),
            (std::vector<std::string>{"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}));
}

}  // namespace
}  // namespace sk
