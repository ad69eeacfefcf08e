// What the renderer may use on a terminal, and what else its terminfo entry says, read through
// the terminfo library from entries the system's terminfo compiler (tic) writes into a
// directory of the test's own, in both of the compiler's formats; the fixed set of the Linux
// console; multiplexers, told by their variables or their answers; and entries that are
// crafted, cut short or no files at all, which must describe nothing rather than crash or
// hang the program (run under AddressSanitizer, a malformed entry handed to the library shows
// as a read past its buffers).
#include "terminal/terminal_caps.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "terminal/terminal_description.h"
#include "terminal/terminfo.h"
#include "tests/support/temp_dir.h"

namespace sk {
namespace {

// `pairs#65536` needs the newer format, with 32-bit numbers; skt-crafted has an extended
// section (Tc, RGB, XT, Ms), where the library's own reading is weakest.
constexpr const char* kEntries = R"(skt-full|everything the renderer asks for,
	bce, colors#8, ech=\E[%p1%dX, el=\E[K, rep=%p1%c\E[%p2%{1}%-%db,
skt-wide|the same in the format with 32-bit numbers,
	bce, colors#256, pairs#65536, ech=\E[%p1%dX, rep=%p1%c\E[%p2%{1}%-%db,
skt-plain|none of it,
	colors#8, el=\E[K,
skt-odd|a repeat and an erase in other forms than the ones the renderer writes,
	ech=\E[%p1%dx, rep=\E[%p2%d;%p1%dr,
skt-crafted|the entry the crafted ones are made from,
	bce, colors#256, pairs#65536, ech=\E[%p1%dX, rep=%p1%c\E[%p2%{1}%-%db,
	smacs=\E(0, rmacs=\E(B, acsc=qqxx, Tc, RGB, XT, Ms=\E]52;%p1%s;%p2%s\007,
linux|a console entry that claims REP,
	bce, ech=\E[%p1%dX, rep=%p1%c\E[%p2%{1}%-%db,
)";

constexpr TerminalCaps kAll{.rep = true, .rep_non_ascii = true, .ech = true, .bce = true};

class TerminfoDir : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test::TempDir("terminfo");
    const std::string source = dir_->file("entries.src");
    std::ofstream(source) << kEntries;
    const std::string command = "tic -x -o " + dir_->file("db") + " " + source + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "tic (ncurses-bin) must be installed";
  }
  static void TearDownTestSuite() { delete dir_; }
  // The library looks in $TERMINFO first; nothing of the user's is looked at.
  void SetUp() override {
    use_directory(dir_->file("db"));
    ::unsetenv("TERMINFO_DIRS");
    ::setenv("HOME", dir_->path().c_str(), 1);
  }
  static void use_directory(const std::string& dir) { ::setenv("TERMINFO", dir.c_str(), 1); }
  static std::string entry_bytes(const std::string& name) {
    return test::read_file(dir_->file("db") + "/s/" + name);
  }
  static test::TempDir* dir_;
};
test::TempDir* TerminfoDir::dir_ = nullptr;

TEST_F(TerminfoDir, EntriesGiveTheirCapabilities) {
  struct Case {
    const char* term;
    TerminalCaps caps;
  };
  const Case cases[] = {
      {"skt-full", kAll},
      {"skt-wide", kAll},
      {"skt-crafted", kAll},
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    EXPECT_EQ(terminal_caps_for(c.term), c.caps);
  }
  const TerminalDescription d = describe_terminal("skt-crafted");
  ASSERT_TRUE(d.line_drawing);
  EXPECT_EQ(d.line_drawing->enter, "\x1b(0");
  EXPECT_EQ(d.line_drawing->pairs, "qqxx");
  EXPECT_TRUE(d.direct_colour);
  EXPECT_FALSE(describe_terminal("skt-full").direct_colour);
}

TEST(Multiplexers, KnownByTheirVariablesOrTheirAnswers) {
  struct Case {
    const char *tmux, *sty, *version;
    int type;
    Multiplexer want;
  };
  const Case cases[] = {
      {"/tmp/tmux-0/default,1,0", nullptr, "", -1, Multiplexer::Tmux},
      {nullptr, "1234.pts-0.host", "", -1, Multiplexer::Screen},
      // The variables lost (sudo, ssh from inside): tmux answers the version query itself,
      // and both answer the secondary attributes with their own terminal type.
      {nullptr, nullptr, "tmux 3.3a", 84, Multiplexer::Tmux},
      {nullptr, nullptr, "", 84, Multiplexer::Tmux},
      {nullptr, nullptr, "", 83, Multiplexer::Screen},
      {"", "", "XTerm(379)", 41, Multiplexer::None},
      {nullptr, nullptr, "", -1, Multiplexer::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " / " + std::to_string(c.type));
    EXPECT_EQ(multiplexer_for(c.tmux, c.sty, c.version, c.type), c.want);
  }
  TerminalDescription entry;
  entry.rep = entry.ech = entry.bce = true;
  EXPECT_EQ(terminal_caps_for("xterm-256color", entry, Multiplexer::Tmux),
            (TerminalCaps{.rep = true, .ech = true, .bce = true}));
  EXPECT_EQ(terminal_caps_for("xterm-256color", entry, Multiplexer::Screen),
            (TerminalCaps{.ech = true, .bce = true}));
}

TEST_F(TerminfoDir, TheFirstDirectoryWithTheEntryCounts) {
  const std::string other = dir_->file("other");
  std::filesystem::create_directories(other + "/s");
  std::filesystem::copy_file(dir_->file("db") + "/s/skt-plain", other + "/s/skt-full",
                             std::filesystem::copy_options::overwrite_existing);
  ::setenv("TERMINFO_DIRS", (dir_->file("none") + ":" + other).c_str(), 1);
  ::unsetenv("TERMINFO");
  EXPECT_EQ(terminal_caps_for("skt-full"), TerminalCaps{});
  EXPECT_EQ(find_terminfo_entry("skt-full", terminfo_directories_from_environment()),
            other + "/s/skt-full");
}

// Where the parts of a compiled entry with an extended section lie.
struct Layout {
  std::size_t names = 0, table = 0, table_size = 0, ext = 0, ext_offsets = 0, ext_count = 0,
              ext_table = 0;
};
int short_at(const std::string& b, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(
      static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8));
}
void set_short(std::string& b, std::size_t at, int v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
Layout layout(const std::string& b) {
  Layout l;
  const std::size_t number = short_at(b, 0) == 01036 ? 4 : 2;
  l.names = static_cast<std::size_t>(short_at(b, 2));
  std::size_t at = 12 + l.names + static_cast<std::size_t>(short_at(b, 4));
  at += at % 2 + static_cast<std::size_t>(short_at(b, 6)) * number;
  at += 2 * static_cast<std::size_t>(short_at(b, 8));
  l.table = at;
  l.table_size = static_cast<std::size_t>(short_at(b, 10));
  at += l.table_size;
  l.ext = at += at % 2;
  at += 10 + static_cast<std::size_t>(short_at(b, l.ext));
  at += at % 2 + static_cast<std::size_t>(short_at(b, l.ext + 2)) * number;
  l.ext_offsets = at;
  l.ext_count = static_cast<std::size_t>(short_at(b, l.ext + 6));
  l.ext_table = at + 2 * l.ext_count;
  return l;
}

TEST_F(TerminfoDir, CraftedEntriesAndOtherFilesDescribeNothing) {
  const std::string whole = entry_bytes("skt-crafted");
  const Layout l = layout(whole);
  ASSERT_LT(l.ext_table, whole.size());
  ASSERT_TRUE(sane_terminfo_entry(whole));
  struct Case {
    const char* what;
    std::function<void(std::string&)> craft;
  };
  const Case cases[] = {
      {"a wrong magic number", [](std::string& b) { b[0] = 'x'; }},
      {"the names without their NUL", [&](std::string& b) { b[12 + l.names - 1] = 'x'; }},
      {"more strings than the file holds", [](std::string& b) { set_short(b, 8, 0x7FFF); }},
      {"a negative table size", [](std::string& b) { set_short(b, 10, -5); }},
      {"the string table without its last NUL",
       [&](std::string& b) { b[l.table + l.table_size - 1] = 'x'; }},
      {"a string offset past the table",
       [&](std::string& b) { set_short(b, l.table - 2, static_cast<int>(l.table_size) + 8); }},
      {"cut in the string table", [&](std::string& b) { b.resize(l.table + 3); }},
      {"cut in the extended section", [&](std::string& b) { b.resize(l.ext_offsets + 3); }},
      // These three made the library read past its buffers.
      {"the extended names run together",
       [&](std::string& b) {
         for (std::size_t i = l.ext_table; i + 1 < b.size(); ++i)
           if (b[i] == '\0') b[i] = 'A';
       }},
      {"the extended table's size shrunk", [&](std::string& b) { set_short(b, l.ext + 8, 1); }},
      {"an extended name past the table",
       [&](std::string& b) {
         set_short(b, l.ext_offsets + 2 * (l.ext_count - 1), short_at(b, l.ext + 8));
       }},
      {"a NUL-filled file of an entry's greatest size and more",
       [](std::string& b) { b.assign(40000, '\0'); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = dir_->file("crafted" + std::to_string(n++));
    std::filesystem::create_directories(dir + "/s");
    std::string bytes = whole;
    c.craft(bytes);
    std::ofstream(dir + "/s/skt-crafted", std::ios::binary) << bytes;
    use_directory(dir);
    EXPECT_EQ(terminal_caps_for("skt-crafted"), TerminalCaps{});
    EXPECT_FALSE(describe_terminal("skt-crafted").line_drawing);
  }

  // Not files at all: a FIFO must not block the start (nobody will ever write to it), and a
  // directory is no entry.
  const std::string odd = dir_->file("odd");
  std::filesystem::create_directories(odd + "/s/skt-dir");
  ASSERT_EQ(::mkfifo((odd + "/s/skt-fifo").c_str(), 0600), 0);
  use_directory(odd);
  EXPECT_EQ(terminal_caps_for("skt-fifo"), TerminalCaps{});
  EXPECT_EQ(terminal_caps_for("skt-dir"), TerminalCaps{});
}

TEST(TerminfoEntries, EveryEntryOfTheSystemIsSane) {
  // The guard must not refuse what the compiler writes: every entry the system has.
  int entries = 0;
  for (const char* root : {"/usr/share/terminfo", "/lib/terminfo"}) {
    if (!std::filesystem::is_directory(root)) continue;
    for (const auto& f : std::filesystem::recursive_directory_iterator(root)) {
      if (!f.is_regular_file()) continue;
      ++entries;
      EXPECT_TRUE(sane_terminfo_file(f.path().string())) << f.path();
    }
  }
  EXPECT_GT(entries, 10) << "the system's terminfo entries (ncurses-base) are missing";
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
